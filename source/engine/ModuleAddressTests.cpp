// Tests of the module-address normal form: the texts that have one, those that have none, and
// normal forms that do not fit their buffer.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/DefinitionTestHelpers.h"
#include "engine/ModuleAddress.h"

namespace {

// The result and the buffer as one text, so that a failing row names itself.
SimpleString Normalized(const wchar_t* text, int32_t capacity) {
    wchar_t buffer[32] = L"untouched";
    const Result result = normalizeModuleAddress(text, buffer, capacity);
    return SimpleString(
        (AsciiFromWcs(text) + " -> " + std::to_string(result) + " '" + AsciiFromWcs(buffer) + "'")
            .c_str());
}

}  // namespace

TEST(ModuleAddressNormalForms) {
    struct Case {
        const wchar_t* text;
        const char* expected;
    };
    const Case cases[] = {
        {L"10.1", "10.1 -> 0 '10.1'"},
        {L"10.", "10. -> 0 '10.'"},
        {L".99", ".99 -> 0 '.99'"},
        {L"10.1234", "10.1234 -> 0 '10.1234'"},
        {L"1.1.", "1.1. -> 1 ''"},
        {L"1.a", "1.a -> 1 ''"},
        {L"10a", "10a -> 0 '10.0'"},
        {L"10B", "10B -> 0 '10.1'"},
        {L"10", "10 -> 0 '10.'"},
        {L"b", "b -> 0 '.1'"},
        {L"A", "A -> 0 '.0'"},
        {L"", " -> 0 '.'"},
        // The first letter and the first run of digits, wherever they stand.
        {L"z-07 x 3", "z-07 x 3 -> 0 '07.25'"},
        {L"123456789", "123456789 -> 0 '123456789.'"},
        {L"1234567890", "1234567890 -> 1 ''"},
        {L"1234123412341234", "1234123412341234 -> 1 ''"},
    };
    for (const Case& c : cases) CHECK_EQUAL(SimpleString(c.expected), Normalized(c.text, 32));
}

// A normal form longer than the buffer is refused whole, never cut.
TEST(ModuleAddressThatDoesNotFitIsRefused) {
    CHECK_EQUAL(SimpleString("10.1 -> 1 ''"), Normalized(L"10.1", 4));
    CHECK_EQUAL(SimpleString("10.1 -> 0 '10.1'"), Normalized(L"10.1", 5));
    CHECK_EQUAL(SimpleString("10a -> 1 ''"), Normalized(L"10a", 4));
    CHECK_EQUAL(SimpleString("10a -> 0 '10.0'"), Normalized(L"10a", 5));
    CHECK_EQUAL(SimpleString(" -> 1 'untouched'"), Normalized(L"", 0));
    wchar_t buffer[4];
    CHECK_EQUAL(1, normalizeModuleAddress(nullptr, buffer, 4));
    CHECK_EQUAL(1, normalizeModuleAddress(L"1.", nullptr, 4));
}
