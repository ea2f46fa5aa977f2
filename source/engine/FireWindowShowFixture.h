// FireWindowShowFixture: an engine without a window, its view 512 x 640, holding the data folder's
// unitTest/TestShow2Good.zes as its active show (a firework at 900 Tu; a cake of three members,
// a firework of definition 1 and another of definition 0 at 1800 Tu), opened through an open-show
// request; and the ids of the show's instances in launch order. Tear-down checks that no value
// cell outlives the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/Script.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/SobInstance.h"
#include "engine/FireWindow.h"
#include "engine/ScriptPlayer.h"
#include "platform/DataDirectory.h"
#include "platform/PlatformTestHelpers.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"

// Whether the pixels a drawing left hold no colour.
inline bool AllBlack(const std::vector<uint32_t>& pixels) {
    for (const uint32_t pixel : pixels) {
        if ((pixel & 0xFFFFFFu) != 0) return false;
    }
    return true;
}

struct FireWindowShowFixture : TestFixture {
    static constexpr int32_t kBufferCapacity = 2000;
    static constexpr ShowId kUnknownShow = 987654;

    int32_t numUvals = 0;
    FireWindow* engine = nullptr;
    ShowId show = ShowIdNull;
    std::vector<SobInstanceId> ids;  // every instance, in launch order
    wchar_t message[kBufferCapacity] = {};

    void setUp() override {
        ReleaseSharedSimulationDefinitions();
        numUvals = Uval::numUvals();
        engine = new FireWindow();
        engine->initEngine(nullptr, 512, 640, 1);
        show = openShow(FileBytes(
            BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/unitTest/TestShow2Good.zes")));
        CHECK_NOT_EQUAL(ShowIdNull, show);
        engine->sobInstanceIteratorReset(show, ScriptFilterAll);
        for (SobInstanceId id = 0; engine->sobInstanceIteratorSobInstanceId(show, &id) == Ok;
             engine->sobInstanceIteratorNext(show)) {
            ids.push_back(id);
        }
    }
    void tearDown() override {
        delete engine;
        engine = nullptr;
        ReleaseSharedSimulationDefinitions();
        CHECK_EQUAL(numUvals, Uval::numUvals());
    }

    // The show of the bytes through an open-show request, or -1 with the reason in message.
    ShowId openShow(const std::string& bytes) {
        const RequestId rid = engine->addOpenShowRequest(
            bytes.data(), static_cast<int32_t>(bytes.size()), nullptr, 1);
        for (int32_t tick = 0; tick < 3; ++tick) engine->onIdle();
        message[0] = 0;
        return engine->completeOpenShowRequest(rid, message, kBufferCapacity);
    }
    [[nodiscard]] const SobInstance& instance(SobInstanceId id) const {
        return *engine->activeShowRecord()->script()->sobInstanceById(id);
    }
    // The first instance of the sobDef in launch order; -1 when none.
    [[nodiscard]] SobInstanceId firstOf(int32_t sobDefId) const {
        for (const SobInstanceId id : ids) {
            if (instance(id).sobDefId() == sobDefId) return id;
        }
        return SobInstanceIdNull;
    }
    [[nodiscard]] std::string messageText() const { return AsciiFromWcs(message); }
};
