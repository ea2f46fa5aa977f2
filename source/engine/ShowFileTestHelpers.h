// ShowFileTestHelpers: opening show files the way the engine opens them, for the tests, the
// benchmarks and the makers of test data: the definitions a show's fireworks list names are
// fetched from the definition library through the definition services that start-up installs,
// and the default firework (2) is the built-in one.
#pragma once

#include <cstdint>

#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "engine/DefinitionServiceFactoryApi.h"
#include "engine/ScriptPlayer.h"
#include "engine/ShowFile.h"
#include "engine/UserAccountServiceApi.h"
#include "engine/ZebServiceApi.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace showfiletest {

// The services answer a request within a few rounds; a request still open after this many has
// gone wrong.
inline constexpr int32_t kServiceRounds = 100;
inline constexpr int32_t kRequesterId = 1;

// The definitions the library delivers for the (id version) pairs (null: none); false when the
// services are not installed or do not deliver them all.
inline bool FetchFromLibrary(const Uval* pairs, Uval** definitions) {
    *definitions = nullptr;
    if (pairs == nullptr) return true;
    const DefinitionServiceFactoryApi* factory = InstalledDefinitionServiceFactory();
    if (factory == nullptr) return false;
    UserAccountServiceApi* accounts = factory->newUserAccountService();
    ZebServiceApi* library = factory->newZebService(accounts);
    const int32_t request = library->addRequest(kRequesterId, pairs);
    for (int32_t round = 0;
         request != 0 && round < kServiceRounds && !library->requestComplete(kRequesterId, request);
         ++round) {
        library->processRequests();
        accounts->processRequests();
    }
    UvalOwner answer(request != 0 ? library->takeRequestResult(kRequesterId, request) : nullptr);
    library->release();
    accounts->release();
    if (answer.chain == nullptr || answer.chain->symbolValue() != symOk) return false;
    *definitions = answer.chain->cdr();
    answer.chain->setNext(nullptr);
    return true;
}

// The definition list of the show's fireworks (id version) pairs: the library's definitions,
// and the built-in default firework for 2. The Group (42), Cake (44) and Chain (45) are every
// show's own.
// False when a definition cannot be had.
inline bool NewDefinitionsOfShow(const Uval* tree, Uval** definitions) {
    *definitions = nullptr;
    const Uval* fireworks = tree != nullptr ? tree->findAttributeBinding(symFireworks) : nullptr;
    UvalChainBuilder wanted;
    bool wantsDefaultFirework = false;
    for (const Uval* pair = fireworks != nullptr ? fireworks->cdr() : nullptr; pair != nullptr;
         pair = pair->cdr()) {
        const Uval* id = pair->listValue();
        if (id == nullptr || !id->hasIntValue()) return false;
        if (id->intValue() == 2) wantsDefaultFirework = true;
        if (id->intValue() == 2 || id->intValue() == 42 || id->intValue() == 44 ||
            id->intValue() == 45) {
            continue;
        }
        wanted.append(pair->newNodeCopy());
    }
    const UvalOwner pairs(wanted.chain());
    Uval* fetched = nullptr;
    if (!FetchFromLibrary(pairs.chain, &fetched)) return false;
    if (wantsDefaultFirework) {
        Uval* tree2 = new Uval(Uval::initList(NewTreeFromWcs(BuiltInFireworkDef2Text())));
        tree2->setNext(new Uval(Uval::initInt(1)));
        Uval* entry = new Uval(Uval::initList(tree2));
        entry->setNext(fetched);
        fetched = entry;
    }
    *definitions = fetched;
    return true;
}

// Opens the show tree in the player with the definitions of its fireworks list; 1 when they
// cannot be had or the show does not open.
inline Result OpenShowTree(ScriptPlayer& player, const Uval* tree) {
    Uval* definitions = nullptr;
    if (!NewDefinitionsOfShow(tree, &definitions)) return 1;
    const UvalOwner owned(definitions);
    return player.loadScript(tree, nullptr, definitions, ScriptPlayer::LoadModeOpen,
                             ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr, nullptr,
                             false, false, false);
}

// The same for show-file bytes.
inline Result OpenShowBytes(ScriptPlayer& player, const char* bytes, int32_t size) {
    Uval* tree = nullptr;
    if (NewShowTreeFromBytes(&tree, bytes, size) != Ok) return 1;
    const UvalOwner owned(tree);
    return OpenShowTree(player, tree);
}

}  // namespace showfiletest
