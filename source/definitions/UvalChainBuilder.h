// UvalChainBuilder: appends cells to a chain kept by its first and last node, for the functions
// of the show model that build new chains (config strings, id lists) for their callers.
#pragma once

#include "values/Uval.h"

struct Symbol;

// Appends cells to a chain kept by its first and last node.
class UvalChainBuilder {
public:
    static Uval* NewLoneCell(const Uval& value) {
        Uval* cell = new Uval(value);
        cell->setNext(nullptr);
        return cell;
    }

    void append(Uval* cell) {
        if (cell == nullptr) return;
        if (first_ == nullptr) {
            first_ = cell;
        } else {
            last_->setNext(cell);
        }
        last_ = cell->last();
    }
    // A heap copy of the value without its sibling link.
    void appendValue(const Uval& value) { append(NewLoneCell(value)); }
    // A list of the elements chain, which is taken over.
    void appendListOf(Uval* elements) { append(new Uval(Uval::initList(elements))); }
    // (key values...): the values chain is taken over.
    void appendList(Symbol* key, Uval* values) {
        Uval* head = new Uval(Uval::initSymbol(key));
        head->setNext(values);
        appendListOf(head);
    }
    void appendBinding(Symbol* key, const Uval& value) { appendList(key, NewLoneCell(value)); }
    [[nodiscard]] Uval* chain() const { return first_; }

private:
    Uval* first_ = nullptr;
    Uval* last_ = nullptr;
};
