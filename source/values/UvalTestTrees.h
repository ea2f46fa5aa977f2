// Trees for the self-tests, built cell by cell: each function gives new heap cells that the
// test owns and frees with Uval::freeChain or FreeUval. List({Int(1), Sym(s)}) is the list
// (1 s); Chain({Int(1), Int(2)}) is the bare chain 1 2, as a list's elements are held.
#pragma once

#include <initializer_list>

#include "values/Uval.h"

namespace testtrees {

inline Uval* Int(int32_t value) {
    return new Uval(Uval::initInt(value));
}
inline Uval* Float(float value) {
    return new Uval(Uval::initFloat(value));
}
inline Uval* Sym(Symbol* symbol) {
    return new Uval(Uval::initSymbol(symbol));
}
inline Uval* Str(const wchar_t* text) {
    return new Uval(Uval::initWcsValue(text));
}

// Links the cells in order; null for none.
inline Uval* Chain(std::initializer_list<Uval*> cells) {
    Uval* first = nullptr;
    Uval* previous = nullptr;
    for (Uval* cell : cells) {
        if (previous == nullptr) {
            first = cell;
        } else {
            previous->setNext(cell);
        }
        previous = cell;
    }
    return first;
}

inline Uval* List(std::initializer_list<Uval*> elements) {
    return new Uval(Uval::initList(Chain(elements)));
}

}  // namespace testtrees
