// Tests of parsed definitions: what makes one, references and list release, the owning Script's
// show change count and the variation parameters.
#include "CppUnitLite/TestHarness.h"
#include "definitions/ShowModelTestHelpers.h"
#include "definitions/UniqueId.h"

// Checks which texts make a definition, that the tree is a private copy, how the reference count
// and the list link work together, and how variation parameters are read. The tests compare
// Pfd::liveCount with counts.pfds as the baseline, so each test has to release what it creates.
// The last test covers the id counter on its own.
struct PfdFixture : ShowModelFixtureBase {};

TEST_F(Pfd, OnlyDefinitionsMakeOne) {
    // In order: no text, an unclosed list, an empty list, a bare symbol, another head symbol, an
    // id that is not a number, and an id placed before the head.
    const wchar_t* const kRefused[] = {
        nullptr,           L"(fireworkDef",         L"()",
        L"fireworkDef",    L"(fireworkInstance 3)", L"(fireworkDef x)",
        L"(3 fireworkDef)"};
    for (const wchar_t* text : kRefused)
        CHECK(NewPfdFromText(text, 0, nullptr, nullptr) == nullptr);
    CHECK(NewPfd(nullptr, 0, nullptr, nullptr) == nullptr);
    // Refused input must leave no Pfd behind.
    CHECK_EQUAL(counts.pfds, Pfd::liveCount());

    FakeConfigCache script;
    Pfd* first = pfdOf(L"(sobDef 45)");
    // The id 2.9 is cut to 2, while the printed tree below still shows 2.9.
    Pfd* pfd = NewPfdFromText(L"(fireworkDef 2.9 (a 1))", 4, first, &script);
    CHECK_OR_RETURN(first != nullptr && pfd != nullptr, );
    CHECK_EQUAL(45, first->sobDefId());
    CHECK_EQUAL(2, pfd->sobDefId());
    CHECK_EQUAL(4, pfd->version());
    CHECK_EQUAL(first, pfd->next());
    CHECK_EQUAL(1, pfd->refCount());
    CHECK_EQUAL(ShowModelMagic, pfd->magic());
    CHECK_EQUAL(7, pfd->showChangeCount());
    CHECK_EQUAL(0, first->showChangeCount());
    CHECK_EQUAL("(fireworkDef 2.9 (a 1))", PrintedChain(pfd->tree()));
    CHECK_EQUAL(counts.pfds + 2, Pfd::liveCount());
    // Releasing pfd does not release first, since next is a plain link that holds no reference;
    // first needs its own release.
    pfd->release();
    first->release();
}

TEST_F(Pfd, TreeIsItsOwnCopy) {
    Uval* tree = NewTreeFromWcs(L"(fireworkDef 5 (numLaunches 0) (x (y 1)))");
    Pfd* pfd = NewPfd(tree, 0, nullptr, nullptr);
    // The source goes before the checks, so a Pfd that merely shared it would fail them.
    FreeUval(&tree);
    CHECK_OR_RETURN(pfd != nullptr, );
    CHECK_EQUAL("(fireworkDef 5 (numLaunches 0) (x (y 1)))", PrintedChain(pfd->tree()));
    pfd->release();
}

TEST_F(Pfd, ReleaseAndNextHandsOnTheList) {
    Pfd* a = pfdOf(L"(fireworkDef 0)");
    Pfd* b = NewPfdFromText(L"(fireworkDef 0)", 0, a, nullptr);
    CHECK_OR_RETURN(a != nullptr && b != nullptr, );
    Pfd* list = b;
    // With a second reference b survives its removal from the list, which shows that unlinking and
    // destroying are separate: two Pfds stay alive until b->release() below.
    b->addRef();
    CHECK_EQUAL(&list, b->releaseAndNext(&list));
    CHECK_EQUAL(a, list);
    CHECK_EQUAL(counts.pfds + 2, Pfd::liveCount());
    b->release();
    CHECK_EQUAL(counts.pfds + 1, Pfd::liveCount());
    // a has one reference only, so this call both empties the list and destroys it.
    CHECK_EQUAL(&list, a->releaseAndNext(&list));
    CHECK(list == nullptr);
    CHECK_EQUAL(counts.pfds, Pfd::liveCount());
}

TEST_F(Pfd, VariationParametersCopy) {
    struct Case {
        const wchar_t* definition;
        const char* expected;  // "()" for none
    };
    // The last case nests the list inside x, where it does not count as an attribute of the
    // definition.
    const Case kCases[] = {
        {L"(fireworkDef 5 (variationParameters (:a 1) (:b (c 2))) (x 1))", "((:a 1) (:b (c 2)))"},
        {L"(fireworkDef 5 (variationParameters))", "()"},
        {L"(fireworkDef 5 (x (variationParameters (:a 1))))", "()"},
    };
    for (const Case& c : kCases) {
        Pfd* pfd = pfdOf(c.definition);
        CHECK_OR_RETURN(pfd != nullptr, );
        CHECK_EQUAL(c.expected, PrintedAndFreed(pfd->variationParametersCopy()));
        pfd->release();
    }
}

struct UniqueIdFixture : TestFixture {};

TEST_F(UniqueId, CountsUpByOne) {
    const int32_t first = NextUniqueId();
    // Only a lower bound is checked for the first id, and the later ones relative to it, so ids
    // drawn earlier do not matter.
    CHECK(first >= 1);
    CHECK_EQUAL(first + 1, NextUniqueId());
    CHECK_EQUAL(first + 2, NextUniqueId());
}
