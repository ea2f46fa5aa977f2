// Fuzz target of the show model's readers of outside input: the bytes are a text (one byte per
// character, as a Utf8Wcs holds it) read as a parsed config string. It customizes a configured
// instance of built-in definition 0 (in place, or by configuring afresh), makes a new instance
// from it, and is read as a device's component list and as a definition whose includes are
// spliced. Nothing may crash or leak: the live counts of cells, pfds and instances come back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GlobalObjects.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/DeviceComponents.h"
#include "definitions/FireworkDefIncludes.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/LabelEvaluator.h"
#include "definitions/Pfd.h"
#include "definitions/SobInstance.h"
#include "platform/DataDirectory.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

constexpr wchar_t kOwnPcs[] = L"(sobInstance (sobDef 0) (randomSeed 3) (:launchVelocity #(1 6 0)))";

struct Globals {
    Pfd* pfd = nullptr;
    SobInstance* instance = nullptr;
    Uval* ownPcs = nullptr;
    Globals() {
        // The process-wide objects, so that instances hold the factories' shared definitions.
        ConstructGlobalObjects(nullptr);
        InitFireworkDefKeywordLists();
        InitExpressionFunctionSymbols();
        // Includes are spliced from the data directory's zeblib folder, as the seeds expect.
        FindDataDirectory();
        pfd = NewPfdFromText(BuiltInFireworkDef0Text(), 0, nullptr, nullptr);
        ownPcs = NewTreeFromWcs(kOwnPcs);
        instance = pfd->newSobInstance(1, ownPcs, 0, nullptr);
        if (instance == nullptr) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Globals globals;
    if (size > (1u << 16)) return 0;
    std::vector<wchar_t> text(data, data + size);
    text.push_back(0);
    const int32_t before = Uval::numUvals();
    const int32_t instances = SobInstance::liveCount();
    const int32_t pfds = Pfd::liveCount();
    Uval* pcs = NewTreeFromWcs(text.data());
    globals.instance->customize(90, pcs, false);
    if (SobInstance* made = globals.pfd->newSobInstance(1, pcs, 180, nullptr)) made->release();
    Uval* pcsText = globals.instance->pcs();
    FreeUval(&pcsText);
    Uval* definitions = FireworkDefAndVersionListFromComponentList(pcs);
    FreeUval(&definitions);
    Uval* ids = NewUniqueIdsForComponents(pcs);
    FreeUval(&ids);
    pcs = insertParsedFireworkDefIncludedFiles(pcs);
    FreeUval(&pcs);
    // Back to its own settings, the instance holds what it held before the input.
    if (globals.instance->customize(0, globals.ownPcs, false) != Ok) std::abort();
    if (Uval::numUvals() != before || SobInstance::liveCount() != instances ||
        Pfd::liveCount() != pfds) {
        std::abort();
    }
    return 0;
}
