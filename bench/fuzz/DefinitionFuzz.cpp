// Fuzz target of the label evaluator and the definition checks: the bytes are a definition text
// (one byte per character, as a Utf8Wcs holds it). Whatever reads as a list has a config string
// applied, is evaluated, has its print directives removed and goes through the shell-def list
// check; nothing may crash or leak: the live count of cells comes back even.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "DefinitionFuzzStartUp.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/LabelEvaluator.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

constexpr wchar_t kConfigString[] =
    L"(fireworkInstance (fireworkDef 0) (randomSeed 7) (:a (+ 1 2)) (variation (:b 3)))";

struct Globals {
    Uval* pcs = nullptr;
    Globals() {
        StartUpForDefinitionFuzzing();
        pcs = NewTreeFromWcs(kConfigString);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Globals globals;
    if (size > (1u << 16)) return 0;
    std::vector<wchar_t> text(data, data + size);
    text.push_back(0);
    const int32_t before = Uval::numUvals();
    Uval* tree = NewTreeFromWcs(text.data());
    LabelEvaluator* evaluator =
        NewLabelEvaluator(FireworkDefValueKeywords(), FireworkDefAttributeSymbols());
    Uval* configured = evaluator->applyConfigString(tree, globals.pcs);
    Uval* bindings = nullptr;
    Uval* evaluated = evaluator->evaluate(configured, &bindings);
    if (evaluator->hasError() && (bindings != nullptr || evaluator->errorMessage() == nullptr)) {
        std::abort();
    }
    LabelEvaluator::removePrintDirectives(&evaluated);
    ConfigInterpreter* record = NewConfigInterpreter(0);
    record->setDefaults();
    record->findFountainGerbs(tree);
    if (record->readShellDefList(evaluated) == Ok && record->numShellDefs() > ConfigShellDefsMax) {
        std::abort();
    }
    DeleteConfigInterpreter(record);
    FreeUval(&bindings);
    FreeUval(&evaluated);
    FreeUval(&configured);
    DeleteLabelEvaluator(evaluator);
    FreeUval(&tree);
    if (Uval::numUvals() != before) std::abort();
    return 0;
}
