// Tests of the StringLocalizer and LocalizedString: cutting texts into literal runs and keys,
// keys without translation, translations added one by one or read from a "##" table, the three
// forms of a localized text, and the localizing that goes on while no localizer is current.
#include <cwchar>
#include <initializer_list>

#include "CppUnitLite/TestHarness.h"
#include "values/LocalizedString.h"
#include "values/StringLocalizer.h"
#include "values/StringLocalizerTests.h"
#include "values/Uval.h"

void StringLocalizerTestsAnchor() {}

// Each test localizes through a fresh localizer of its own. The one that was current before is
// current again afterwards, so a run inside a live instance keeps the page's translations.
struct StringLocalizerFixture : TestFixture {
    StringLocalizer* previous = nullptr;
    StringLocalizer* localizer = nullptr;
    int32_t numUvals = 0;

    void setUp() override {
        numUvals = Uval::numUvals();
        previous = currentStringLocalizer();
        localizer = NewStringLocalizer();
        setCurrentStringLocalizer(localizer);
    }
    void tearDown() override {
        setCurrentStringLocalizer(previous);
        deleteStringLocalizer(localizer);
        CHECK_EQUAL(Uval::numUvals(), numUvals);
    }
};

namespace {

enum class Form { Utf8, Utf16, Cp1252 };

struct Case {
    const wchar_t* input;
    Form form;
    const wchar_t* expected;
};

const wchar_t* FormOf(const LocalizedString& localized, Form form) {
    switch (form) {
        case Form::Utf8:
            return localized.utf8Wcs;
        case Form::Utf16:
            return localized.utf16Wcs;
        default:
            return localized.cp1252Wcs;
    }
}

void CheckLocalizes(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const LocalizedString localized(c.input);
        const wchar_t* text = FormOf(localized, c.form);
        CHECK_EQUAL(text != nullptr ? std::wcscmp(c.expected, text) : -2, 0);
    }
}

// "hello", "x{hello}x" and "x{hello}x{cat}x{dog}" with hello to goodbye and dog to mouse.
void CheckTranslatesHelloAndDog() {
    CheckLocalizes({
        {L"{hello}", Form::Utf8, L"goodbye"},
        {L"x{hello}x", Form::Utf8, L"xgoodbyex"},
        {L"x{hello}x{cat}x{dog}", Form::Utf8, L"xgoodbyexcatxmouse"},
    });
}

}  // namespace

TEST_F(StringLocalizer, ParsesInputString) {
    CheckLocalizes({{L"hello", Form::Utf8, L"hello"}});
}

TEST_F(StringLocalizer, ParsesCapture) {
    CheckLocalizes({
        {L"{hello}", Form::Utf8, L"hello"},
        {L"x{hello}x", Form::Utf8, L"xhellox"},
        {L"x{hello}x{cat}x{dog}", Form::Utf8, L"xhelloxcatxdog"},
        {L"x{hello}x{cat}{dog}", Form::Utf8, L"xhelloxcatdog"},
        {L"", Form::Utf8, L""},
        {L"x{", Form::Utf8, L"x"},
        {L"}", Form::Utf8, L"}"},
        {L"{hello}", Form::Utf16, L"hello"},
    });
}

TEST_F(StringLocalizer, TranslatesCapture) {
    localizer->addTranslation(L"hello", L"goodbye");
    localizer->addTranslation(L"dog", L"mouse");
    CheckTranslatesHelloAndDog();
    CheckLocalizes({
        {L"x{hello}x{cat}{dog}", Form::Utf8, L"xgoodbyexcatmouse"},
        {L"{cat}", Form::Utf8, L"cat"},
        {L"x{hello", Form::Utf8, L"x"},
        {L"}{dog}", Form::Utf8, L"}mouse"},
        {L"{hello}", Form::Utf16, L"goodbye"},
    });
}

TEST_F(StringLocalizer, ReadsSerializedTranslations) {
    localizer->readSerializedTranslations(L"##", L"hello##goodbye##dog##mouse");
    CheckTranslatesHelloAndDog();
}

TEST_F(StringLocalizer, FirstTranslationOfAKeyStays) {
    CHECK_EQUAL(localizer->addTranslation(L"hello", L"goodbye"), Ok);
    CHECK_EQUAL(localizer->addTranslation(L"hello", L"farewell"), 1);
    CHECK_EQUAL(localizer->addTranslation(nullptr, L"x"), 1);
    CHECK_EQUAL(localizer->addTranslation(L"x", nullptr), 1);
    CHECK_EQUAL(std::wcscmp(localizer->translate(L"hello"), L"goodbye"), 0);
    const wchar_t* unknown = L"cat";
    CHECK_EQUAL(localizer->translate(unknown), unknown);

    localizer->reset();
    CHECK_EQUAL(localizer->translate(L"hello")[0], L'h');
}

// A repeated key keeps its first translation, a key before a bare separator gets the empty
// translation, and a last key without a separator after it is ignored.
TEST_F(StringLocalizer, SerializedTablesKeepFirstAndIgnoreTrailingKey) {
    localizer->readSerializedTranslations(L"##", L"a##1##a##2##b####c");
    CheckLocalizes({
        {L"{a}", Form::Utf8, L"1"},
        {L"[{b}]", Form::Utf8, L"[]"},
        {L"{c}", Form::Utf8, L"c"},
    });
    CHECK_EQUAL(localizer->readSerializedTranslations(L"", L"d##4"), Ok);
    CHECK_EQUAL(localizer->translate(L"d")[0], L'd');
}

// Everything between a key's '{' and the first '}' after it is one key, a second '{' included.
TEST_F(StringLocalizer, KeysRunToTheFirstClosingBrace) {
    CheckLocalizes({{L"<{}>", Form::Utf8, L"<>"}});
    localizer->addTranslation(L"", L"empty");
    localizer->addTranslation(L"a{b", L"X");
    CheckLocalizes({
        {L"<{}>", Form::Utf8, L"<empty>"},
        {L"{a{b}c}", Form::Utf8, L"Xc}"},
    });
}

TEST_F(StringLocalizer, WithoutACurrentLocalizerKeysStandForThemselves) {
    localizer->addTranslation(L"hello", L"goodbye");
    setCurrentStringLocalizer(nullptr);
    CheckLocalizes({
        {L"x{hello}x", Form::Utf8, L"xhellox"},
        {L"{hello}", Form::Utf16, L"hello"},
        {L"{hello}", Form::Cp1252, L"hello"},
    });
}

// Translations arrive as UTF-8 bytes, one per character. Where code page 1252 cannot hold the
// text the bitmap font gets an empty text rather than a row of '?'.
TEST_F(StringLocalizer, LocalizedTextsHaveThreeForms) {
    localizer->addTranslation(L"cafe", L"caf\u00C3\u00A9");
    localizer->addTranslation(L"hi", L"\u00D0\u009F\u00D1\u0080\u00D0\u00B8");
    localizer->addTranslation(L"bad", L"a\u00FFb");
    CheckLocalizes({
        {L"{cafe}", Form::Utf8, L"caf\u00C3\u00A9"},
        {L"{cafe}", Form::Utf16, L"caf\u00E9"},
        {L"{cafe}", Form::Cp1252, L"caf\u00E9"},
        {L"{hi}", Form::Utf16, L"\u041F\u0440\u0438"},
        {L"{hi}", Form::Cp1252, L""},
        {L"{bad}", Form::Utf16, L"a\u00FFb"},
        {L"{bad}", Form::Cp1252, L"a\u00FFb"},
    });
}

TEST_F(StringLocalizer, SkipLocalizationKeyGivesTheDefaultText) {
    struct SkipCase {
        const wchar_t* text;
        const wchar_t* expected;
    };
    constexpr SkipCase cases[] = {
        {L"{Unnamed} Unnamed", L"Unnamed"},
        {L"{Group}Group", L"Group"},
        {L"{ShowFileCorrupted}   Show file corrupted.", L"Show file corrupted."},
        {L"{Tab}\tText", L"\tText"},
        {L"No key", L""},
    };
    for (const SkipCase& c : cases) {
        CHECK_EQUAL(std::wcscmp(skipLocalizationKey(c.text), c.expected), 0);
    }
    const wchar_t* plain = L"plain";
    CHECK_EQUAL(skipLocalizationKey(plain), plain + 5);
}
