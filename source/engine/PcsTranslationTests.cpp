// Tests of the translation of older items beyond the suite's own cases: notes written as JSON
// strings whatever they hold and however long, manual pin assignments, the order of a new
// editInfo's keys, notes replacing those an editInfo holds, and the version compared as a 32-bit
// real.
#include <cmath>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/DefinitionTestHelpers.h"
#include "engine/PcsTranslation.h"
#include "engine/ScriptPlayerFixture.h"
#include "values/JsonObjectText.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr float kOlderVersion = 2.07f;

// The item translated at the version and printed as the suite prints pcs texts.
std::string Translated(const std::wstring& item, float version) {
    Uval* pcs = NewTreeFromWcs(item.c_str());
    if (translatePcsToCurrentFileFormat(&pcs, version) != Ok) return "failed";
    return AsciiFromWcs(internedWcsFromTree(&pcs));
}

std::string Normal(const wchar_t* text) {
    return AsciiFromWcs(normalizeWcs(text));
}

// The editInfo text of the translated item.
std::wstring EditInfoOf(const std::wstring& item, float version) {
    Uval* pcs = NewTreeFromWcs(item.c_str());
    translatePcsToCurrentFileFormat(&pcs, version);
    const Uval* head = pcs != nullptr ? pcs->findAttributeBinding(symEditInfo) : nullptr;
    const wchar_t* text =
        head != nullptr && head->cdr() != nullptr ? head->cdr()->wcsValue() : nullptr;
    std::wstring result = text != nullptr ? text : L"";
    FreeUval(&pcs);
    return result;
}

}  // namespace

struct PcsTranslationFixture : ScriptPlayerFixture {};

TEST_F(PcsTranslation, AssignmentsNotesAndUserDataMoveToTheEditInfo) {
    struct Case {
        float version;
        const wchar_t* input;
        const wchar_t* expected;
    };
    const Case cases[] = {
        // A pin assignment whose module address has a normal form joins the editInfo.
        {CurrentShowFileVersion,
         LR"((sobInstance (variation (:manualAssignment "{\"pinIndex\":12,\"moduleAddressNormalized\":\"10a\"}"))))",
         LR"((sobInstance (variation) (editInfo "{\"assignedPinIndex\":12,\"assignedIma\":\"10.0\"}")))"},
        // A quoted pin gives an empty pin text.
        {CurrentShowFileVersion,
         LR"((sobInstance (variation (:manualAssignment "{\"pinIndex\":\"12\",\"moduleAddressNormalized\":\"3.1\"}"))))",
         LR"((sobInstance (variation) (editInfo "{\"assignedPinIndex\":,\"assignedIma\":\"3.1\"}")))"},
        // No normal form, or no closing quote: no assignment, and the old binding goes anyway.
        {CurrentShowFileVersion,
         LR"((sobInstance (variation (:manualAssignment "{\"pinIndex\":1,\"moduleAddressNormalized\":\"1.1.\"}"))))",
         LR"((sobInstance (variation)))"},
        {CurrentShowFileVersion,
         LR"((sobInstance (variation (:manualAssignment "{\"pinIndex\":1,\"moduleAddressNormalized\":\"10a"))))",
         LR"((sobInstance (variation)))"},
        // Notes of two characters were never notes.
        {kOlderVersion, LR"((sobInstance (variation (:notes "ab"))))",
         LR"((sobInstance (variation)))"},
        // Every notes binding goes.
        {CurrentShowFileVersion,
         LR"((sobInstance (variation (:notes "one") (:name "n") (:notes "two"))))",
         LR"((sobInstance (variation (:name "n"))))"},
        // The notes replace the firing notes an editInfo holds.
        {kOlderVersion,
         LR"((sobInstance (editInfo "{\"a\":1,\"firingNotes\":\"old\"}") (variation (:notes "new one"))))",
         LR"((sobInstance (editInfo "{\"a\":1,\"firingNotes\":\"new one\"}") (variation)))"},
        // A new editInfo lists the user data's keys, the assignment and the notes in that order.
        {kOlderVersion,
         LR"((sobInstance (variation (:notes "late") (:userData "{\"trackIdentifier\":\"t\",\"mortarCaliber\":\"m\",\"x\":1}") (:manualAssignment "{\"pinIndex\":4,\"moduleAddressNormalized\":\"2b\"}"))))",
         LR"((sobInstance (variation (:userData "{\"x\":1}")) (editInfo "{\"mortarCaliber\":\"m\",\"trackIdentifier\":\"t\",\"assignedPinIndex\":4,\"assignedIma\":\"2.1\",\"firingNotes\":\"late\"}")))"},
        // An editInfo that is no text stays, and a new one follows it.
        {kOlderVersion, LR"((sobInstance (editInfo 5) (variation (:notes "late"))))",
         LR"((sobInstance (editInfo 5) (variation) (editInfo "{\"firingNotes\":\"late\"}")))"},
        // Without a variation nothing but an editInfo that is no object changes.
        {kOlderVersion, LR"((sobInstance (editInfo "") (sobDef 3)))",
         LR"((sobInstance (sobDef 3)))"},
    };
    for (const Case& c : cases)
        CHECK_EQUAL(Normal(c.expected).c_str(), Translated(c.input, c.version).c_str());
}

// Notes are written as JSON strings: quotes, backslashes and line breaks escaped, so the editInfo
// is one object whose one binding holds them all.
TEST_F(PcsTranslation, NotesAreEscapedAsJsonStrings) {
    const std::wstring editInfo = EditInfoOf(
        LR"((sobInstance (variation (:notes "say \"go\" \\ now\nthen\ttab"))))", kOlderVersion);
    CHECK_EQUAL(R"({"firingNotes":"say \"go\" \\ now\nthen\ttab"})",
                AsciiFromWcs(editInfo.c_str()).c_str());
    const wchar_t* start = nullptr;
    int32_t length = 0;
    CHECK_EQUAL(0, findJsonObjectBinding(editInfo.c_str(), L"firingNotes", &start, &length, nullptr,
                                         nullptr));
    CHECK_EQUAL(static_cast<int32_t>(editInfo.size()) - 2, length);
}

TEST_F(PcsTranslation, LongTextsAreKeptWhole) {
    const std::wstring notes(3000, L'n');
    const std::wstring item = L"(sobInstance (variation (:notes \"" + notes +
                              L"\") (:manualAssignment \"{\\\"pinIndex\\\":" +
                              std::wstring(1500, L'7') +
                              L",\\\"moduleAddressNormalized\\\":\\\"123456789.1\\\"}\")))";
    const std::wstring expected = L"{\"assignedPinIndex\":" + std::wstring(1500, L'7') +
                                  L",\"assignedIma\":\"123456789.1\",\"firingNotes\":\"" + notes +
                                  L"\"}";
    CHECK(EditInfoOf(item, kOlderVersion) == expected);
}

// The version is a 32-bit real: 2.08 as a file states it is the current version.
TEST_F(PcsTranslation, TheVersionIsComparedAsAReal) {
    const std::wstring item = LR"((sobInstance (variation (:notes "late"))))";
    Uval* appData = NewTreeFromWcs(L"(version 2.08)");
    const Uval* version = appData->cdr();
    CHECK(version->floatValue() == CurrentShowFileVersion);
    CHECK(EditInfoOf(item, version->floatValue()).empty());
    FreeUval(&appData);
    // The real just below it is an older version.
    CHECK(EditInfoOf(item, std::nextafter(CurrentShowFileVersion, 0.0f)) ==
          L"{\"firingNotes\":\"late\"}");
    CHECK(EditInfoOf(item, 1.0f) == L"{\"firingNotes\":\"late\"}");
}
