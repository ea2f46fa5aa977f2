// The ScriptPlayer fixture tests: the module-address normalisation beside the show player runs
// over the twelve texts a show's pin assignments may hold without leaking a cell.
#include "CppUnitLite/TestHarness.h"
#include "engine/ModuleAddress.h"
#include "engine/ScriptPlayerFixture.h"

TEST_F(ScriptPlayer, Basics) {
    wchar_t buffer[20];
    const wchar_t* texts[] = {L"10.1", L"10.", L".99", L"10.1234", L"1234123412341234",
                              L"1.1.", L"10a", L"10B", L"10",      L"b",
                              L"A",    L""};
    for (const wchar_t* text : texts) normalizeModuleAddress(text, buffer, 20);
}
