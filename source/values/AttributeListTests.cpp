// Tests of attribute lists: lookups on missing lists and bindings, the first binding winning,
// typed getters by value kind, indexed and number-keyed bindings, and the ownership of what
// setOrAddAttributeValue, removeAttributeBinding and addUvalIfAbsent store and free.
#include <cwchar>

#include "CppUnitLite/TestHarness.h"
#include "values/AttributeList.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalTestTrees.h"

using testtrees::Chain;
using testtrees::Float;
using testtrees::Int;
using testtrees::List;
using testtrees::Str;
using testtrees::Sym;

// Builds small chains with the testtrees helpers, runs lookups and changes on them, and compares
// the returned cells, values and result codes. The fixture reads the number of live cells before
// each test and compares it again afterwards, so every test has to free the chains it builds, and
// a leaked cell fails the test even if its own checks pass. The three keys are interned once per
// test and shared by the chains and the lookups, which matters because keys compare by identity.
struct AttributeListFixture : TestFixture {
    int32_t numUvals = 0;
    Symbol* k = nullptr;
    Symbol* other = nullptr;
    Symbol* pos = nullptr;

    void setUp() override {
        k = internSymbol(L":k");
        other = internSymbol(L":other");
        pos = internSymbol(L":pos");
        // Read after the symbols are interned, so that whatever interning does cannot shift the
        // baseline.
        numUvals = Uval::numUvals();
    }
    void tearDown() override { CHECK_EQUAL(Uval::numUvals(), numUvals); }
};

TEST_F(AttributeList, MissingListGivesDefaults) {
    // The outputs in this test start with recognisable values, so a getter that wrote to them on
    // failure would be noticed.
    Uval out = Uval::initInt(5);
    CHECK(!getAttributeValue(nullptr, k, &out));
    CHECK_EQUAL(out.intValue(), 5);
    int32_t number = 0;
    getAttributeIntValueOr(nullptr, k, &number, 9);
    CHECK_EQUAL(number, 9);
    CHECK_EQUAL(attributeIntValue(nullptr, k, 4), 4);
    float real = 1.5f;
    CHECK_EQUAL(getAttributeFloatValue(nullptr, k, &real), 1);
    CHECK(real == 1.5f);
    CHECK(attributeTruthValue(nullptr, k, true));
    Symbol* symbol = other;
    CHECK_EQUAL(getAttributeSymbolValue(nullptr, k, &symbol), 1);
    CHECK_EQUAL(symbol, other);
    CHECK_EQUAL(attributeSymbolValueOr(nullptr, k, other), other);
    const wchar_t* text = L"untouched";
    CHECK_EQUAL(getAttributeWcsValue(nullptr, k, &text), 1);
    CHECK(std::wcscmp(text, L"untouched") == 0);
    CHECK(std::wcscmp(attributeWcsValue(nullptr, k, L"d"), L"d") == 0);
    CHECK(std::wcscmp(bindingWcsValueOr(nullptr, L"d"), L"d") == 0);
    CHECK(std::wcscmp(numberKeyedWcsValue(nullptr, 7, L"d"), L"d") == 0);
    CHECK_EQUAL(findAttributeBindingInList(nullptr, k), nullptr);
    CHECK_EQUAL(findNumberKeyedBindingInList(nullptr, 7), nullptr);
    // Removal needs the address of a list pointer, so the missing list is a null variable here,
    // and it has to stay null.
    Uval* none = nullptr;
    CHECK(!removeAttributeBinding(&none, k, true));
    CHECK_EQUAL(none, nullptr);
}

TEST_F(AttributeList, FirstBindingWinsAndOthersAreSkipped) {
    // 5 (:other 0) (:k 1) (:k 2)
    Uval* list =
        Chain({Int(5), List({Sym(other), Int(0)}), List({Sym(k), Int(1)}), List({Sym(k), Int(2)})});
    // The fallback -1 occurs nowhere in the chain, so it can only mean that no value was found.
    CHECK_EQUAL(attributeIntValue(list, k, -1), 1);
    const Uval* head = list->findAttributeBinding(k);
    // Two steps along the chain pass the 5 and (:other 0); the head is the first element inside
    // the third cell, while the list lookup below gives that cell itself.
    CHECK_EQUAL(head, list->cdr()->cdr()->listValue());
    CHECK_EQUAL(list->findAttributeBindingList(k), list->cdr()->cdr());
    Uval* got = nullptr;
    CHECK(list->getAttributeBinding(k, &got));
    CHECK_EQUAL(got, head);
    // A failed lookup must leave the head from the successful one in place.
    CHECK(!list->getAttributeBinding(pos, &got));
    CHECK_EQUAL(got, head);

    // Removing the first :k binding uncovers the second, so the value read goes from 1 to 2 and
    // the length from 4 to 3.
    CHECK(removeAttributeBinding(&list, k, true));
    CHECK_EQUAL(attributeIntValue(list, k, -1), 2);
    CHECK_EQUAL(Uval::length(list), 3);
    CHECK(removeAttributeBinding(&list, k, true));
    CHECK(!removeAttributeBinding(&list, k, true));
    CHECK_EQUAL(attributeIntValue(list, k, -1), -1);
    CHECK(removeAttributeBinding(&list, other, true));
    // Only the 5, which is no binding, is left.
    CHECK_EQUAL(Uval::length(list), 1);
    FreeUval(&list);

    // Bindings nested inside values are not searched.
    Uval* nested = Chain({List({Sym(other), List({Sym(k), Int(3)})})});
    CHECK_EQUAL(nested->findAttributeBinding(k), nullptr);
    FreeUval(&nested);
}

TEST_F(AttributeList, TypedGettersFollowTheValueKind) {
    Symbol* word = internSymbol(L"word");
    // (:k 2.7) (:other "text") (:pos word)
    Uval* list = Chain({List({Sym(k), Float(2.7f)}), List({Sym(other), Str(L"text")}),
                        List({Sym(pos), Sym(word)})});
    // The int getter accepts a float and drops the fraction, 2.7 giving 2, while the string below
    // falls back.
    CHECK_EQUAL(attributeIntValue(list, k, -1), 2);
    CHECK_EQUAL(attributeIntValue(list, other, -1), -1);
    int32_t number = 0;
    getAttributeIntValueOr(list, other, &number, 8);
    CHECK_EQUAL(number, 8);
    float real = 0.0f;
    CHECK_EQUAL(getAttributeFloatValue(list, k, &real), Ok);
    CHECK(real == 2.7f);
    CHECK_EQUAL(getAttributeFloatValue(list, other, &real), 1);
    const wchar_t* text = nullptr;
    CHECK_EQUAL(getAttributeWcsValue(list, other, &text), Ok);
    CHECK(text != nullptr && std::wcscmp(text, L"text") == 0);
    CHECK_EQUAL(getAttributeWcsValue(list, k, &text), 1);
    CHECK(std::wcscmp(attributeWcsValue(list, pos, L"d"), L"d") == 0);
    // This compares pointers, not characters: the getter hands out the same stored text each time,
    // and the failed call on :k above left the variable alone.
    CHECK_EQUAL(attributeWcsValue(list, other, L"d"), text);
    Symbol* symbol = nullptr;
    CHECK_EQUAL(getAttributeSymbolValue(list, pos, &symbol), Ok);
    CHECK_EQUAL(symbol, word);
    CHECK_EQUAL(getAttributeSymbolValue(list, other, &symbol), 1);
    CHECK_EQUAL(attributeSymbolValueOr(list, k, nullptr), nullptr);
    CHECK_EQUAL(attributeSymbolValueOr(list, pos, nullptr), word);
    CHECK(std::wcscmp(bindingWcsValueOr(list->findAttributeBinding(other), L"d"), L"text") == 0);
    CHECK(std::wcscmp(bindingWcsValueOr(list->findAttributeBinding(k), L"d"), L"d") == 0);

    Uval out;
    CHECK(getAttributeValue(list, other, &out));
    CHECK(std::wcscmp(out.wcsValue(), L"text") == 0);
    CHECK_EQUAL(out.cdr(), nullptr);
    FreeUval(&list);
}

TEST_F(AttributeList, TruthNeedsADefinedValue) {
    // The values are an undefined cell, an end-of-input cell and an empty list. The first two give
    // the fallback; the empty list is defined and reads as false.
    Uval* list =
        Chain({List({Sym(k), new Uval()}), List({Sym(other), new Uval(Uval::initEndOfInput())}),
               List({Sym(pos), List({})})});
    CHECK(attributeTruthValue(list, k, true));
    // Asked with both fallbacks, since true alone could not be told from a value that reads as
    // true.
    CHECK(!attributeTruthValue(list, k, false));
    CHECK(attributeTruthValue(list, other, true));
    CHECK(!attributeTruthValue(list, pos, true));
    FreeUval(&list);
    Uval* keyOnly = Chain({List({Sym(k)})});
    // A key without a value behaves like a missing binding: the fallback here, and an untouched
    // output below.
    CHECK(attributeTruthValue(keyOnly, k, true));
    Uval out = Uval::initInt(3);
    CHECK(!getAttributeValue(keyOnly, k, &out));
    CHECK_EQUAL(out.intValue(), 3);
    FreeUval(&keyOnly);
}

TEST_F(AttributeList, IndexedAndNumberKeyedBindings) {
    // (:pos 1 x) (:pos "2" x) (:pos 2 x) (7 "seven")
    Symbol* x = internSymbol(L"x");
    Uval* list = Chain({List({Sym(pos), Int(1), Sym(x)}), List({Sym(pos), Str(L"2"), Sym(x)}),
                        List({Sym(pos), Int(2), Sym(x)}), List({Int(7), Str(L"seven")})});
    // Positions count from 0, so 2 is the third cell, (:pos 2 x). The lookups have to pass the
    // string "2" in the cell before it.
    const Uval* wanted = nthUval(2, list);
    CHECK_EQUAL(list->findIndexedAttributeBinding(pos, 2), wanted->listValue());
    CHECK_EQUAL(list->findIndexedAttributeBindingList(pos, 2), wanted);
    CHECK_EQUAL(list->findIndexedAttributeBinding(pos, 3), nullptr);
    Uval* head = nullptr;
    CHECK(list->getIndexedAttributeBinding(pos, &head, 1));
    CHECK_EQUAL(head, list->listValue());
    // The member tests this one cell and does not walk the chain, so it misses index 1 although
    // the first cell has it, and the head keeps its earlier value.
    CHECK(!wanted->isIndexedBindingOf(pos, &head, 1));
    CHECK_EQUAL(head, list->listValue());
    CHECK(wanted->isIndexedBindingOf(pos, &head, 2));
    CHECK_EQUAL(head, wanted->listValue());
    CHECK(!wanted->isBindingOf(k, &head));
    CHECK(list->isBindingOf(pos, &head));
    CHECK_EQUAL(head, list->listValue());

    const Uval* numbered = nthUval(3, list);
    CHECK_EQUAL(numbered->numberKeyedBindingHead(7), numbered->listValue());
    CHECK_EQUAL(numbered->numberKeyedBindingHead(8), nullptr);
    CHECK_EQUAL(list->findNumberKeyedBinding(7), numbered->listValue());
    CHECK(std::wcscmp(numberKeyedWcsValue(list, 7, L"d"), L"seven") == 0);
    CHECK(std::wcscmp(numberKeyedWcsValue(list, 8, L"d"), L"d") == 0);
    // The head of this cell is a number, so a symbol key cannot match it.
    CHECK_EQUAL(numbered->bindingHead(pos), nullptr);
    FreeUval(&list);
}

TEST_F(AttributeList, SetOrAddStoresTheValueAlone) {
    Uval* list = nullptr;
    setOrAddAttributeValue(&list, k, Uval::initInt(1));
    CHECK_EQUAL(Uval::length(list), 1);
    CHECK_EQUAL(attributeIntValue(list, k, -1), 1);

    // A value with a sibling: the sibling stays the caller's, so freeing both sides is sound.
    Uval* callerChain = Chain({Int(8), Int(9)});
    // The value passed is the cell of 8, still linked to 9. This call takes the path that adds a
    // binding and the next one the path that replaces a value; a length of 2 in both shows that
    // the 9 was not carried along.
    setOrAddAttributeValue(&list, other, *callerChain);
    setOrAddAttributeValue(&list, k, *callerChain);
    CHECK_EQUAL(Uval::length(list->findAttributeBinding(other)), 2);
    CHECK_EQUAL(Uval::length(list->findAttributeBinding(k)), 2);
    CHECK_EQUAL(attributeIntValue(list, k, -1), 8);

    // A binding of several values keeps the key and the one value set.
    Uval* several = Chain({List({Sym(pos), Int(1), Int(2), Int(3)})});
    const int32_t before = Uval::numUvals();
    setOrAddAttributeValue(&several, pos, Uval::initInt(4));
    // The cells of 2 and 3 are gone, while the cell of 1 was overwritten with the 4.
    CHECK_EQUAL(Uval::numUvals(), before - 2);
    CHECK_EQUAL(Uval::length(several->findAttributeBinding(pos)), 2);
    CHECK_EQUAL(attributeIntValue(several, pos, -1), 4);

    // A key without value gets the value appended.
    Uval* keyOnly = Chain({List({Sym(k)})});
    setOrAddAttributeValue(&keyOnly, k, Uval::initInt(6));
    CHECK_EQUAL(Uval::length(keyOnly->findAttributeBinding(k)), 2);
    CHECK_EQUAL(attributeIntValue(keyOnly, k, -1), 6);

    FreeUval(&list);
    // Had either binding kept the link to the 9, that cell would be freed a second time here.
    FreeUval(&callerChain);
    FreeUval(&several);
    FreeUval(&keyOnly);
}

TEST_F(AttributeList, SettingAListValueFreesTheOldElements) {
    const int32_t empty = Uval::numUvals();
    Uval* list = nullptr;
    setOrAddAttributeValue(&list, k, Uval::initInt(0));
    const int32_t withInt = Uval::numUvals();
    // One cell each for the list, the key and the value.
    CHECK_EQUAL(withInt, empty + 3);
    // The list cell hands its elements to the binding.
    setOrAddAttributeValue(&list, k, Uval::initList(Chain({Int(1), Int(2)})));
    // The value cell is reused, so only the two elements 1 and 2 add to the count; setting 5 next
    // frees them and brings it back.
    CHECK_EQUAL(Uval::numUvals(), withInt + 2);
    setOrAddAttributeValue(&list, k, Uval::initInt(5));
    CHECK_EQUAL(Uval::numUvals(), withInt);
    // Setting the binding's own value again changes nothing.
    setOrAddAttributeValue(&list, k, *list->findAttributeBinding(k)->cdr());
    CHECK_EQUAL(attributeIntValue(list, k, -1), 5);
    FreeUval(&list);
    CHECK_EQUAL(Uval::numUvals(), empty);
}

TEST_F(AttributeList, RemoveCanLeaveTheElementsToTheCaller) {
    Uval* list = Chain({Int(1), List({Sym(k), Int(2)})});
    // Fetched before the removal, because afterwards the list no longer leads to these cells.
    Uval* elements = list->findAttributeBinding(k);
    const int32_t before = Uval::numUvals();
    CHECK(removeAttributeBinding(&list, k, false));
    // Just the list cell around the binding is freed; the key and the 2 live on until the test
    // frees them.
    CHECK_EQUAL(Uval::numUvals(), before - 1);
    CHECK_EQUAL(Uval::length(list), 1);
    CHECK_EQUAL(Uval::length(elements), 2);
    FreeUval(&elements);
    Uval* only = Chain({List({Sym(k), Int(2)})});
    CHECK(removeAttributeBinding(&only, k, true));
    // With its only cell removed the list is null, so nothing remains to free.
    CHECK_EQUAL(only, nullptr);
    FreeUval(&list);
}

TEST_F(AttributeList, AddIfAbsentPutsNewValuesInFront) {
    Uval* chain = Chain({Int(1), Int(3)});
    // The 3 is the last cell, so the search has to reach the end of the chain to find it.
    addUvalIfAbsent(Uval::initInt(3), &chain);
    CHECK_EQUAL(Uval::length(chain), 2);
    addUvalIfAbsent(Uval::initInt(4), &chain);
    CHECK_EQUAL(Uval::length(chain), 3);
    CHECK_EQUAL(chain->intValue(), 4);
    // The chain is now 4 1 3: the new cell went in front and the old order is kept.
    CHECK_EQUAL(chain->cdr()->intValue(), 1);
    Uval* empty = nullptr;
    addUvalIfAbsent(Uval::initInt(2), &empty);
    CHECK_EQUAL(Uval::length(empty), 1);
    FreeUval(&chain);
    FreeUval(&empty);
}
