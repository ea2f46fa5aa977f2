// Tests of device components: the definitions a component list names, fresh ids for its
// components, and the variation of a component.
#include "CppUnitLite/TestHarness.h"
#include "definitions/DeviceComponents.h"
#include "definitions/ShowModelTestHelpers.h"
#include "definitions/UniqueId.h"

// The fixture records the Uval count before each test and compares it afterwards, so a tree that
// is not freed fails the test. The tests parse lists from text, run one device-component function
// on them and compare the printed result or the ids. Each test must therefore free both its input
// and whatever the function returned.
struct DeviceComponentsFixture : TestFixture {
    int32_t numUvals = 0;
    void setUp() override { numUvals = Uval::numUvals(); }
    void tearDown() override { CHECK_EQUAL(numUvals, Uval::numUvals()); }
};

// Covers index lookup, repeated ids and the ways in which a list is incomplete.
TEST_F(DeviceComponents, DefinitionsOfTheComponents) {
    struct Case {
        const wchar_t* list;
        const char* expected;  // "()" for null
    };
    // In the first case the components stand out of order and component 3 lies beyond the count of
    // 3. The ids in index order are 512, 7 and 512, which leaves two pairs, and 7.9 and 4.0 are
    // read as the ints 7 and 4.
    const Case kCases[] = {
        {L"((numComponents 3) (component 2 (zeb 512 3)) (component 0 (variation) (zeb 512 3)) "
         L"(component 1 (zeb 7.9 4.0) (launchDelayTu 90)) (component 3 (zeb 1 1)))",
         "((512 3) (7 4))"},
        {L"((numComponents 3) (component 0 (zeb 512 3)) (component 1 (zeb 512 4)) "
         L"(component 2 (zeb 512 3)))",
         "((512 3))"},
        {L"((numComponents 0))", "()"},
        {L"((numComponents x) (component 0 (zeb 1 1)))", "()"},
        {L"((component 0 (zeb 1 1)))", "()"},
        {L"((numComponents 3) (component 0 (zeb 1 1)) (component 1 (zeb 2 1)))", "()"},
        {L"((numComponents 1) (component 0 (zeb 1)))", "()"},
        {L"((numComponents 1) (component 0 (zeb 1 v)))", "()"},
        {L"((numComponents 1) (component 0))", "()"},
        {L"((numComponents 1) (component 0 (other (zeb 1 1))))", "()"},
    };
    for (const Case& c : kCases) {
        Uval* list = NewTreeFromWcs(c.list);
        CHECK_EQUAL(c.expected, PrintedAndFreed(FireworkDefAndVersionListFromComponentList(list)));
        FreeUval(&list);
    }
    CHECK(FireworkDefAndVersionListFromComponentList(nullptr) == nullptr);
}

// The list claims three components but holds one, and still gets three ids, because only the count
// matters.
TEST_F(DeviceComponents, FreshIdsCountedNotChecked) {
    Uval* list = NewTreeFromWcs(L"((numComponents 3) (component 0 (zeb 1 1)))");
    Uval* ids = NewUniqueIdsForComponents(list);
    // Leaves the test early on a wrong length, since the lines below follow the chain without null
    // checks.
    CHECK_OR_RETURN(Uval::length(ids) == 3, );
    const int32_t first = ids->intValue();
    CHECK_EQUAL(first + 1, ids->cdr()->intValue());
    CHECK_EQUAL(first + 2, ids->cdr()->cdr()->intValue());
    // The next id follows directly on the third, which shows that exactly three were drawn.
    CHECK_EQUAL(first + 3, NextUniqueId());
    FreeUval(&ids);
    FreeUval(&list);
    // Zero, a negative count, one above the maximum, a string in place of a number, and no count
    // at all.
    const wchar_t* const kNoIds[] = {L"((numComponents 0))", L"((numComponents -2))",
                                     L"((numComponents 10001))", L"((numComponents \"3\"))",
                                     L"((component 0))"};
    for (const wchar_t* text : kNoIds) {
        list = NewTreeFromWcs(text);
        CHECK(NewUniqueIdsForComponents(list) == nullptr);
        FreeUval(&list);
    }
    CHECK(NewUniqueIdsForComponents(nullptr) == nullptr);
}

TEST_F(DeviceComponents, ComponentVariation) {
    struct Case {
        const wchar_t* variation;
        const char* expected;
        bool removedUserData;
    };
    // The expected order matters: a binding already there keeps its place, while a new one goes to
    // the front. Name, prefire and category are set in that order, so when all are new they print
    // in reverse.
    const Case kCases[] = {
        {L"((:notes \"n\"))",
         "((:category fountains) (:prefire 0.0) (:name \"(device component)\") (:notes \"n\"))",
         false},
        {L"((:name \"a\") (:productIdentifier \"p\") (:prefire 3) (:vendorIdentifier \"v\") "
         L"(:userData \"{}\") (:category shells))",
         "((:name \"(device component)\") (:prefire 0.0) (:category fountains))", true},
        {L"()", "((:category fountains) (:prefire 0.0) (:name \"(device component)\"))", false},
    };
    for (const Case& c : kCases) {
        Uval* variation = NewTreeFromWcs(c.variation);
        // The variation is passed by address and may start at another cell afterwards, so the
        // updated pointer is the one printed and freed.
        CHECK_EQUAL(c.removedUserData, MakeDeviceComponentVariation(&variation));
        CHECK_EQUAL(c.expected, PrintedAndFreed(variation));
    }
}
