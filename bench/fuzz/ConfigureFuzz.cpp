// Fuzz target of Configure: the bytes are a definition text, one byte per character; the first
// byte picks whether an instance's config string is applied. Whatever the text, Configure
// returns 0 or 1 with its first error latched, and nothing leaks: the live count of cells comes
// back even.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "DefinitionFuzzStartUp.h"
#include "definitions/ConfigInterpreter.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

ConfigInterpreter* Record() {
    static ConfigInterpreter* record = [] {
        StartUpForDefinitionFuzzing();
        // What else Configure builds on first use and keeps, one configure builds before any
        // count is compared.
        ConfigInterpreter* fresh = NewConfigInterpreter(0);
        Uval* definition = NewTreeFromWcs(L"(fireworkDef 3 (numLaunches 1) (launch 0))");
        fresh->Configure(definition, nullptr, nullptr);
        FreeUval(&definition);
        return fresh;
    }();
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    ConfigInterpreter* record = Record();
    std::vector<wchar_t> text(data + 1, data + size);
    text.push_back(0);
    const int32_t before = Uval::numUvals();
    {
        Uval* definition = NewTreeFromWcs(text.data());
        Uval* pcs = (data[0] & 1) != 0 ? NewTreeFromWcs(
                                             L"(fireworkInstance (fireworkDef 3) (randomSeed 7) "
                                             L"(:launchPosition #(1.0 0.0 -50.0)) (:speed 2.5))")
                                       : nullptr;
        Uval* bindings = nullptr;
        const Result result =
            record->Configure(definition, pcs, (data[0] & 2) != 0 ? &bindings : nullptr);
        if (result != Ok && result != 1) std::abort();
        if (result != record->hasError()) std::abort();
        FreeUval(&bindings);
        FreeUval(&definition);
        FreeUval(&pcs);
    }
    // The record's own copies (customizations, variation) are released by the next Configure.
    record->setDefaults();
    if (Uval::numUvals() != before) std::abort();
    return 0;
}
