// Tests of the built-in test definitions' texts and of the definition number: each text reads
// as a definition list of its own number.
#include "CppUnitLite/TestHarness.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/SobDefId.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

TEST(BuiltInFireworkDefTextsReadAsTheirNumbers) {
    struct Case {
        const wchar_t* text;
        int32_t id;
        int32_t elements;
    };
    const Case kCases[] = {
        {BuiltInFireworkDef0Text(), 0, 20},
        {BuiltInFireworkDef1Text(), 1, 13},
        {BuiltInFireworkDef2Text(), 2, 20},
    };
    const int32_t cells = Uval::numUvals();
    for (const Case& c : kCases) {
        Uval* tree = NewTreeFromWcs(c.text);
        CHECK_EQUAL(c.id, SobDefIdFromPfd(tree));
        CHECK_EQUAL(c.elements, Uval::length(tree));
        FreeUval(&tree);
    }
    CHECK_EQUAL(cells, Uval::numUvals());
}

TEST(SobDefIdsOfDefinitionChains) {
    struct Case {
        const wchar_t* text;
        int32_t id;
    };
    constexpr Case kCases[] = {
        {L"(fireworkDef 3 (name \"a\"))", 3},
        {L"(sobDef 44)", 44},
        {L"(fireworkDef 7.9)", 7},
        {L"(fireworkDef)", -1},
        {L"(fireworkDef \"3\")", -1},
        {L"(fireworkInstance 3)", -1},
        {L"(3 fireworkDef)", -1},
    };
    const int32_t cells = Uval::numUvals();
    for (const Case& c : kCases) {
        Uval* tree = NewTreeFromWcs(c.text);
        CHECK_EQUAL(c.id, SobDefIdFromPfd(tree));
        FreeUval(&tree);
    }
    CHECK_EQUAL(-1, SobDefIdFromPfd(nullptr));
    CHECK_EQUAL(cells, Uval::numUvals());
}
