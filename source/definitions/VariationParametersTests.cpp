// Tests of the variationParameters checker: entries of every widget type with the first
// message that each bad one gives, sections with what they log, the lookups, allowed values,
// the built-in definitions' sections and ListText.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/VariationParameters.h"
#include "platform/WindowTestDoubles.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

// Runs the entry parser, the section checker, the lookups and the list printer on small trees read
// from text. Each test builds its trees with NewTreeFromWcs, hands them or nodes inside them to
// the function under test, and frees them with FreeUval at the end, so a node borrowed from a tree
// is used only before that. Cases mostly sit in tables that pair an input with its expected
// verdict or message. Wide messages are narrowed with AsciiFromWcs for comparison, and LogCapture
// collects what the section checker logs.
constexpr wchar_t kPrefix[] = L"Variation parameter invalid.";

// The message of the entry read from the text, "" when it is valid.
std::string EntryMessage(const wchar_t* text) {
    Uval* entry = NewTreeFromWcs(text);
    const wchar_t* message = nullptr;
    // The message is converted only after the tree is freed, so the parser must hand out text that
    // does not live in the entry. For a valid entry the message is not looked at.
    const bool valid = ParseVariationParameter(entry, &message);
    FreeUval(&entry);
    return valid ? std::string() : AsciiFromWcs(message);
}

// The section of a definition text (the node headed by variationParameters), owned by the tree.
const Uval* SectionOf(const Uval* definition) {
    // A definition without the section gives null here instead of a read through a missing
    // binding.
    const Uval* list = definition->findAttributeBindingList(symVariationParameters);
    return list != nullptr ? list->listValue() : nullptr;
}

}  // namespace

// Compares the whole message, so a case fails both when the verdict is wrong and when another rule
// objects first.
TEST(VariationParameterEntries) {
    struct Case {
        const wchar_t* entry;
        // The text keeps its two leading spaces, because it is joined directly to the prefix.
        const char* message;  // after "Variation parameter invalid."; null when valid
    };
    // Neighbouring cases differ in one detail to single out a rule. With limits 1 and 5, a default
    // of 7 repeated as the check value 7 fails on the range, while 3 with the check value 4 passes
    // the range and fails on the comparison. A default of 3.0 matches a check value of 3, so
    // numbers compare across types. In the menus, mines equals its check value but is no choice,
    // whereas shells is a choice but differs from the check value comets.
    const Case kCases[] = {
        {L"(:prefire 0.0 floatSlider \"{Prefire}Prefire\" \"{0=auto}(0.0 = auto)\" 0.0 10.0 0.0)",
         nullptr},
        {L"(:n 3 intSlider \"N\" \"\" 1 5 3)", nullptr},
        {L"(:n 7 intSlider \"N\" \"\" 1 5 7)", "  Number not in range."},
        {L"(:n \"3\" intSlider \"N\" \"\" 1 5 3)", "  Number not in range."},
        {L"(:n 3 angleSlider \"N\" \"\" 1 5 4)",
         "  Default value does not match the default check value (last element)."},
        {L"(:n 3.0 durationSlider \"N\" \"\" 1 5 3)", nullptr},
        {L"(:name \"Cake\" textEditField \"{Name}Name\" \"\" ())", nullptr},
        {L"(:name \"Cake\" textEditField \"{Name}Name\" ())",
         "  Fifth element must be the widget footnote string (empty string okay)."},
        {L"(:name \"Cake\" textEditField \"{Name}Name\" \"\" \"()\")",
         "  Default value must be string; last value must be ()."},
        {L"(:caliber \"0.0 N/A\" caliberPicker \"{Caliber}Caliber\" \"\" ())", nullptr},
        {L"(:on true boolCheckbox \"On\" \"\" true)", nullptr},
        {L"(:on true boolCheckbox \"On\" \"\" false)",
         "  Default value must match default check value (last element)."},
        {L"(:on 1 boolCheckbox \"On\" \"\" 1)",
         "  Default value must match default check value (last element)."},
        {L"(:category shells menu \"{Category}Category\" shells \"{Shells}Shells\" comets "
         L"\"{Comets}Comets\" shells)",
         nullptr},
        {L"(:category shells menu \"{Category}Category\" shells \"{Shells}Shells\" comets "
         L"\"{Comets}Comets\" comets)",
         "  Default value must match default check value (last element)."},
        {L"(:category mines menu \"{Category}Category\" shells \"{Shells}Shells\" comets "
         L"\"{Comets}Comets\" mines)",
         "  Default value not found as one of choices."},
        {L"(:category shells menu \"C\" shells comets \"{Comets}Comets\" shells)",
         "  Menus cannot have widget footnote."},
        {L"(:category \"s\" menu \"C\" \"s\" \"S\" \"s\")",
         "  Values must by symbols or numbers (float or int)."},
        {L"(:color #(1 2 3) lightColorPicker \"Colour\" \"\" ())", nullptr},
        {L"(:color :other tailColorPicker \"Colour\" \"\" ())", nullptr},
        {L"(:color 3 tailColorPicker \"Colour\" \"\" ())",
         "  Default value must be an IntVec3 or a label; default check value must be ()."},
        {L"(:x 3 knob \"X\" \"\" 3)", "  Unrecognized widget type."},
        {L"(x 3 intSlider \"X\" \"\" 1 5 3)", "  First element not a label."},
        {L"(:x 3 intSlider \"X\")", "  Too few arguments."},
        {L"(:x 3 \"intSlider\" \"X\" \"\")", "  Third element must be the widget type symbol."},
        {L"(:x 3 intSlider X \"\")", "  Fourth element must be the widget name string."},
    };
    for (const Case& c : kCases) {
        const std::string expected =
            c.message != nullptr ? AsciiFromWcs(kPrefix) + c.message : std::string();
        CHECK_EQUAL(expected.c_str(), EntryMessage(c.entry).c_str());
    }
    const wchar_t* message = nullptr;
    // A null entry is refused with the bare prefix and no reason after it, and the message must
    // still be set because it is read next.
    CHECK_EQUAL(false, ParseVariationParameter(nullptr, &message));
    CHECK_EQUAL(AsciiFromWcs(kPrefix).c_str(), AsciiFromWcs(message).c_str());
}

// Runs the checker twice on each section, with logging on and off.
TEST(VariationParameterSections) {
    struct Case {
        const wchar_t* section;
        bool valid;
        const char* logged;
    };
    // A section without groups and a named group without entries are both valid. Inside a group, a
    // lone symbol counts as an empty parameter, while an empty list gets the bare invalid message.
    // When an entry breaks a specific rule, the log has the message on one line and the entry
    // printed as text on the next.
    const Case kCases[] = {
        {L"(variationParameters)", true, ""},
        {L"(variationParameters (group \"Firework\"))", true, ""},
        {L"(parameters (group \"Firework\"))", false, "Missing variationParameters symbol.\n"},
        {L"(variationParameters (group foo))", false, "Group missing name.\n"},
        {L"(variationParameters (group))", false, "Group missing name.\n"},
        {L"(variationParameters lone)", false,
         "VariationParameters section contains information outside of a group.\n"},
        {L"(variationParameters ())", false,
         "VariationParameters section contains information outside of a group.\n"},
        {L"(variationParameters (group \"F\" lone))", false, "Variation parameter empty.\n"},
        {L"(variationParameters (group \"F\" ()))", false, "Variation parameter invalid.\n"},
        {L"(variationParameters (group \"F\" (:x 3 knob \"X\" \"\" 3)))", false,
         "Variation parameter invalid.  Unrecognized widget type.\n(:x 3 knob \"X\" \"\" 3)\n"},
    };
    for (const Case& c : kCases) {
        Uval* section = NewTreeFromWcs(c.section);
        // Capturing starts after the tree is read, so the log holds only what the checker writes.
        LogCapture capture;
        CHECK_EQUAL(c.valid, CheckVariationParameters(section, true));
        CHECK_EQUAL(c.logged, capture.stop().c_str());
        // With the flag false the verdict must stay the same and nothing may be logged, so the
        // flag affects reporting alone.
        LogCapture quiet;
        CHECK_EQUAL(c.valid, CheckVariationParameters(section, false));
        CHECK_EQUAL("", quiet.stop().c_str());
        FreeUval(&section);
    }
}

// The built-in texts are kept as every show file stores them; their text fields lack the
// footnote string, and the Cake's category menu repeats another choice as its check value, so
// the checker, which the definition-file tools run, refuses them.
TEST(BuiltInDevicesAreNotForTheChecker) {
    struct Case {
        const wchar_t* text;
        const char* firstProblem;
    };
    const Case kCases[] = {
        {BuiltInGroupDefText(),
         "Fifth element must be the widget footnote string (empty string okay)."},
        {BuiltInCakeDefText(),
         "Fifth element must be the widget footnote string (empty string okay)."},
        {BuiltInChainDefText(),
         "Fifth element must be the widget footnote string (empty string okay)."},
    };
    for (const Case& c : kCases) {
        Uval* definition = NewTreeFromWcs(c.text);
        LogCapture capture;
        CHECK_EQUAL(false, CheckVariationParameters(SectionOf(definition), true));
        const std::string logged = capture.stop();
        // Only the start of the log is compared, since the message is followed by the text of the
        // refused entry. The two spaces are added here because firstProblem is stored without
        // them.
        CHECK_EQUAL_PREFIX((AsciiFromWcs(kPrefix) + "  " + c.firstProblem).c_str(), logged.c_str());
        FreeUval(&definition);
    }
}

TEST(VariationParameterLookups) {
    Uval* definition = NewTreeFromWcs(BuiltInChainDefText());
    const Uval* section = SectionOf(definition);
    // Interning gives one symbol for one spelling, so the lookup's result can be checked below by
    // comparing pointers.
    Symbol* caliber = internSymbol(L":caliber");
    const Uval* entry = FindVariationParameter(caliber, section);
    // Leaves the test when the entry is not found, because the next line dereferences it.
    CHECK_OR_RETURN(entry != nullptr, );
    CHECK_EQUAL(caliber, entry->symbolValue());
    CHECK_EQUAL(true, HasVariationParameter(internSymbol(L":snapshotPixelsPerMeter"), section));
    CHECK_EQUAL(false, HasVariationParameter(internSymbol(L":notes"), section));
    // A null section is an ordinary miss, not an error.
    CHECK_EQUAL(nullptr, FindVariationParameter(caliber, nullptr));
    const Uval* prefire = FindVariationParameter(internSymbol(L":prefire"), section);
    struct Case {
        Uval value;
        bool allowed;
    };
    // The upper limit is inclusive: 10 is allowed and 10.5 is not, and -0.1 falls below the range.
    // Int, float and double values are all measured against the same limits, while booleans,
    // triples and strings are refused for this slider.
    const Case kCases[] = {
        {Uval::initFloat(5.0f), true},
        {Uval::initInt(10), true},
        {Uval::initDouble(10.5), false},
        {Uval::initFloat(-0.1f), false},
        {Uval::initSymbol(symFloatSlider), true},  // any symbol of the entry
        {Uval::initSymbol(symMenu), false},
        {Uval::initBool(true), false},
        {Uval::initIntTriple({1, 2, 3}), false},
        {Uval::initFloatTriple(1, 2, 3), false},
        {Uval::initWcsValue(L"5"), false},
    };
    for (const Case& c : kCases) CHECK_EQUAL(c.allowed, VariationValueAllowed(c.value, prefire));
    // Without a footnote string the range is taken from the elements after the name.
    Uval* bare = NewTreeFromWcs(L"(:n 3 intSlider \"N\" 1 5 3)");
    // The limits here are 1 and 5, so 5 is just allowed and 6 is not. Were they read one place
    // later, as if a footnote were present, they would be 5 and 3 and this 5 would be refused.
    CHECK_EQUAL(true, VariationValueAllowed(Uval::initInt(5), bare));
    CHECK_EQUAL(false, VariationValueAllowed(Uval::initInt(6), bare));
    FreeUval(&bare);
    const Uval* name = FindVariationParameter(internSymbol(L":name"), section);
    // The :name entry sets no limit on the value's type: a boolean and a triple pass as well as a
    // string.
    CHECK_EQUAL(true, VariationValueAllowed(Uval::initBool(false), name));
    CHECK_EQUAL(true, VariationValueAllowed(Uval::initIntTriple({1, 2, 3}), name));
    CHECK_EQUAL(true, VariationValueAllowed(Uval::initWcsValue(L"Fountain"), name));
    // Freed last, because section and the entries found in it point into this tree.
    FreeUval(&definition);
}

TEST(ListTextOfChains) {
    Uval* chain = NewTreeFromWcs(L"(a b c)");
    wchar_t buffer[16] = {};
    // ListText returns 0 when the text fits and 1 when it does not.
    CHECK_EQUAL(0, ListText(buffer, 16, chain));
    CHECK_EQUAL("(a b c)", AsciiFromWcs(buffer).c_str());
    // "(a b c)" has 7 characters and needs an eighth place for its NUL, so a capacity of 7 fails
    // and 8 succeeds.
    CHECK_EQUAL(1, ListText(buffer, 7, chain));
    CHECK_EQUAL(0, ListText(buffer, 8, chain));
    // A null list prints as "()", which takes 3 places with its NUL; 2 are too few.
    CHECK_EQUAL(0, ListText(buffer, 3, nullptr));
    CHECK_EQUAL("()", AsciiFromWcs(buffer).c_str());
    CHECK_EQUAL(1, ListText(buffer, 2, nullptr));
    FreeUval(&chain);
}
