// Tests of a launch position's name: the code-page-1252 Symbol beside the UTF-8 one, the caches
// dropped on a change, and the fallback when the name cannot be converted.
#include "CppUnitLite/TestHarness.h"
#include "app/LaunchPosition.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/TextTestHelpers.h"

struct LaunchPositionFixture : TestFixture {};

TEST_F(LaunchPosition, NameKeepsItsCodePage1252Form) {
    LaunchPosition position;
    int32_t label = 0;
    position.setCachedLabel(&label, &label);
    Symbol* cafe = internSymbol(L"Caf\xC3\xA9 1");  // "Café 1" as UTF-8 bytes
    position.setName(cafe);
    CHECK_EQUAL(position.name(), cafe);
    CHECK_EQUAL(CompareWcs(position.name1252()->name, L"Caf\xE9 1"), 0);
    CHECK(position.cachedLabel() == nullptr && position.cachedLabelImage() == nullptr);
    // The kept name changes nothing, not even the caches.
    position.setCachedLabel(&label, &label);
    position.setName(cafe);
    CHECK(position.cachedLabel() == &label);
    // A character 1252 cannot hold becomes '?', as Windows writes it.
    position.setName(internSymbol(L"\xE4\xB8\x80"));  // U+4E00 as UTF-8 bytes
    CHECK_EQUAL(CompareWcs(position.name1252()->name, L"?"), 0);
    CHECK(position.cachedLabel() == nullptr);
    // A name that is no UTF-8 cannot be converted and keeps its own Symbol.
    Symbol* broken = internSymbol(L"bad \xFF");
    position.setName(broken);
    CHECK_EQUAL(position.name1252(), broken);
}
