// ScriptPlayerEditsFixture: what the tests of the show player's edit commands share: the paused
// test player of the show-text tests, and inserting a built-in firework or a cake of built-in
// members through the player's insertion, as the page inserts them.
#pragma once

#include <cstdint>
#include <string>

#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/SobInstance.h"
#include "engine/ShowTextFixture.h"
#include "maths/Vec3.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

// A cake of two members of definition 1.
inline constexpr wchar_t kTwoMembers[] =
    L"((numComponents 2)(component 0 (zeb 1 1))(component 1 (zeb 1 1)(launchDelayTu 360)))";
// The show length the insertions are given, in steps: two minutes.
inline constexpr int32_t kEditShowSteps = 2400;

struct ScriptPlayerEditsFixture : ShowTextFixture {
    // The id of the firework or cake inserted last.
    int32_t lastId = -1;

    // Definition 0 or 1 at the launch time (-1: the player's time) from the position.
    Result insertFirework(int32_t sobDefId, int32_t launchTime, const Vec3& position,
                          bool timeIsEffectTime = false, float tilt = 0.0f) {
        Uval* tree =
            NewTreeFromWcs(sobDefId == 0 ? BuiltInFireworkDef0Text() : BuiltInFireworkDef1Text());
        const Result result = player->insertSobInstance(
            tree, sobDefId, 1, 0, nullptr, 0, 0, false, L"", L"", nullptr, position, 0.0f,
            timeIsEffectTime, kEditShowSteps, -1, false, false, 0, launchTime, tilt);
        if (result != Ok) FreeUval(&tree);
        if (result == Ok) lastId = player->script()->singleSelectedSobInstanceId();
        return result;
    }
    // A Cake of the component list, with the fixture's definitions.
    Result insertCake(const wchar_t* components, int32_t launchTime, const Vec3& position = {},
                      bool timeIsEffectTime = false) {
        Uval* list = NewTreeFromWcs(components);
        Uval* extra = definitions.chain->newCopy();
        const Result result = player->insertSobInstance(
            nullptr, CakeSobDefId, 1, 0, list, 0, 0, false, L"", L"", extra, position, 0.0f,
            timeIsEffectTime, kEditShowSteps, -1, false, false, 0, launchTime, 0.0f);
        if (result != Ok) {
            FreeUval(&list);
            FreeUval(&extra);
        }
        int32_t category = 0;
        if (result == Ok) lastId = player->selectedAggregateId(&category);
        return result;
    }
    // Definition 0 in the Script, for the tests that place its instances under ids of their own.
    Result addDefinition0() {
        return player->script()->addSobDefFromText(BuiltInFireworkDef0Text(), 1);
    }
    // An instance of definition 0 under the id at the launch time, with the pcs's further
    // entries.
    Result addInstance(int32_t id, int32_t launchTu, const std::wstring& entries = L"") {
        const std::wstring pcs = L"(sobInstance (sobDef 0) " + entries + L")";
        return player->script()->insertSobInstanceFromText(
            id, nullptr, 0, static_cast<uint32_t>(launchTu), pcs.c_str());
    }
    [[nodiscard]] int32_t newestId() const { return lastId; }
    [[nodiscard]] SobInstance* instance(int32_t id) const {
        return player->script()->sobInstanceById(id);
    }
};
