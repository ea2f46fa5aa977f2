// The ScriptPlayer fixture tests: the module-address normalisation beside the show player runs
// over the twelve texts a show's pin assignments may hold without leaking a cell; an empty show
// written and opened again leaves a player whose undo records still combine; and the
// translation of older items into the current show-file format, as the show reader runs it.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/Script.h"
#include "engine/ModuleAddress.h"
#include "engine/PcsTranslation.h"
#include "engine/ScriptPlayerFixture.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"

namespace {

// The product address the user data of the translated items carries along.
constexpr wchar_t kProductAddress[] = L"https://products.example.com/api/fireworks/1038632";
constexpr float kOlderVersion = 2.07f;

struct TranslationCase {
    const wchar_t* input;
    const wchar_t* expected;  // null: the input itself
};

std::wstring WithProductAddress(const wchar_t* text) {
    std::wstring result(text);
    const std::wstring placeholder = L"PRODUCT_ADDRESS";
    for (size_t at = result.find(placeholder); at != std::wstring::npos;
         at = result.find(placeholder, at)) {
        result.replace(at, placeholder.size(), kProductAddress);
    }
    return result;
}

// -1, 0 or 1 as the texts compare unit by unit as unsigned 16-bit values.
int32_t CompareUnits(const wchar_t* a, const wchar_t* b) {
    for (;; ++a, ++b) {
        const auto x = static_cast<uint16_t>(*a);
        const auto y = static_cast<uint16_t>(*b);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

// Each case translated at the version and printed, against the expected text printed the same
// way; and the translation's result.
template <size_t N>
void CheckTranslations(const TranslationCase (&cases)[N], float version) {
    for (const TranslationCase& c : cases) {
        const std::wstring input = WithProductAddress(c.input);
        const std::wstring expected =
            WithProductAddress(c.expected != nullptr ? c.expected : c.input);
        Uval* pcs = NewTreeFromWcs(input.c_str());
        const Result result = translatePcsToCurrentFileFormat(&pcs, version);
        const wchar_t* translated = internedWcsFromTree(&pcs);
        CHECK_EQUAL(0, CompareUnits(translated, normalizeWcs(expected.c_str())));
        CHECK_EQUAL(0, result);
    }
}

}  // namespace

TEST_F(ScriptPlayer, Basics) {
    wchar_t buffer[20];
    const wchar_t* texts[] = {L"10.1", L"10.", L".99", L"10.1234", L"1234123412341234",
                              L"1.1.", L"10a", L"10B", L"10",      L"b",
                              L"A",    L""};
    for (const wchar_t* text : texts) normalizeModuleAddress(text, buffer, 20);
}

TEST_F(ScriptPlayer, ScriptPlayerWorks) {
    ScriptPlayer* player = NewTestScriptPlayer();
    Uval* text = player->writeScriptText(ScriptPlayer::WriteWholeShow);
    Uval* definitions = player->collectSobInstancePcs(ScriptPlayer::WriteWholeShow);
    player->loadScript(text, nullptr, definitions, ScriptPlayer::LoadModeOpen,
                       ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr, nullptr, false,
                       false, false);
    if (text != nullptr) text->freeChain();
    if (definitions != nullptr) definitions->freeChain();
    player->clearSelection();
    player->pushEmptyUndoRecord();
    const int32_t first = Uval::length(player->script()->undoList());
    player->pushEmptyUndoRecord();
    player->combineTopUndoRecords(2);
    const int32_t second = Uval::length(player->script()->undoList());
    CHECK_EQUAL(first, second);
    DeleteTestScriptPlayer(player);
}

TEST_F(ScriptPlayer, translatePcsToCurrentFileFormat) {
    static constexpr TranslationCase kCases[] = {
        {LR"((sobInstance (editInfo "{}")          (variation (:userData "{\"trackIdentifier\":\"aa\",\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         nullptr},
        {LR"((sobInstance          (variation (:userData "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         nullptr},
        {LR"((sobInstance          (variation (:foo "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         nullptr},
        {LR"((sobInstance          (variation (:userData "{\"trackIdentifier\":\"aa\",\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         LR"((sobInstance          (variation (:userData "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )         (editInfo "{\"trackIdentifier\":\"aa\"}")))"},
        {LR"((sobInstance          (variation (:userData "{\"mortarCaliber\":\"3\\\"\",\"trackIdentifier\":\"aa\",\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         LR"((sobInstance          (variation (:userData "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )         (editInfo "{\"mortarCaliber\":\"3\\\"\",\"trackIdentifier\":\"aa\"}")))"},
        {LR"((sobInstance          (variation (:userData "{\"trackIdentifier\":\"aa\",\"productUrl\":\"PRODUCT_ADDRESS\",\"mortarCaliber\":\"3\\\"\"}") )))",
         LR"((sobInstance          (variation (:userData "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )         (editInfo "{\"mortarCaliber\":\"3\\\"\",\"trackIdentifier\":\"aa\"}")))"},
        {LR"((sobInstance (editInfo "H")         (variation (:userData "{\"trackIdentifier\":\"aa\",\"productUrl\":\"PRODUCT_ADDRESS\"}") )))",
         LR"((sobInstance          (variation (:userData "{\"productUrl\":\"PRODUCT_ADDRESS\"}") )         (editInfo "{\"trackIdentifier\":\"aa\"}")))"},
        {LR"((sobInstance (editInfo "H")))", LR"((sobInstance))"},
    };
    CheckTranslations(kCases, CurrentShowFileVersion);
}

TEST_F(ScriptPlayer, translatePcsToCurrentFileFormat_strips_obsolete_properties) {
    static constexpr TranslationCase kCases[] = {
        {LR"((sobInstance          (variation (:notes "my notes")(:manualAssignment "banana") )))",
         LR"((sobInstance          (variation  )))"},
        {LR"((sobInstance           (editInfo "{banana}")         (variation (:notes "my notes")(:manualAssignment "banana") )))",
         LR"((sobInstance           (editInfo "{banana}")         (variation  )))"},
    };
    CheckTranslations(kCases, CurrentShowFileVersion);
}

TEST_F(ScriptPlayer, translatePcsToCurrentFileFormat_updates_firing_notes) {
    static constexpr TranslationCase kCases[] = {
        {LR"((sobInstance           (variation (:notes "my notes") (:manualAssignment "banana") )))",
         LR"((sobInstance           (variation  ) (editInfo "{\"firingNotes\":\"my notes\"}")))"},
        {LR"((sobInstance           (editInfo "{\"banana\":2}")          (variation (:notes "my notes") (:manualAssignment "banana") )))",
         LR"((sobInstance           (editInfo "{\"banana\":2,\"firingNotes\":\"my notes\"}")         (variation  )))"},
    };
    CheckTranslations(kCases, kOlderVersion);
}
