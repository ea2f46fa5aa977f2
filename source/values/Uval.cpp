// Uval: construction, copying, freeing, the live counts and the per-kind rules of truth,
// equality and hashing.
#include "values/Uval.h"

#include <array>
#include <cstddef>
#include <new>

#include "maths/Common.h"
#include "maths/Vec3.h"
#include "values/SymbolTable.h"
#include "values/UvalReader.h"

Uval nilUval;

// What a kind means for truth and shallow equality. Kinds outside 0..12 never occur; should one
// turn up it gets the unknown rules (false, equal to nothing).
struct Uval::KindRules {
    bool (*truth)(const Uval& cell);
    bool (*equal)(const Uval& a, const Uval& b);
};

const Uval::KindRules& Uval::rulesOf(int32_t kind) {
    using P = const Uval&;
    static constexpr auto kNever = [](P, P) { return false; };
    static constexpr auto kAlways = [](P, P) { return true; };
    static constexpr auto kFalse = [](P) { return false; };
    static constexpr auto kTrue = [](P) { return true; };
    static constexpr std::array<KindRules, 13> kRules = {{
        {kFalse, kAlways},  // nil
        {kTrue,
         [](P a, P b) {
             const float* x = a.payload_.floats;
             const float* y = b.payload_.floats;
             return x[0] == y[0] && x[1] == y[1] && x[2] == y[2];
         }},
        {kTrue,
         [](P a, P b) {
             const int32_t* x = a.payload_.ints;
             const int32_t* y = b.payload_.ints;
             return x[0] == y[0] && x[1] == y[1] && x[2] == y[2];
         }},
        {[](P c) { return c.payload_.intValue != 0; },
         [](P a, P b) { return a.payload_.intValue == b.payload_.intValue; }},
        {[](P c) { return c.payload_.floatValue != 0.0f; },
         [](P a, P b) { return a.payload_.floatValue == b.payload_.floatValue; }},
        {[](P c) { return c.payload_.doubleValue != 0.0; },
         [](P a, P b) { return a.payload_.doubleValue == b.payload_.doubleValue; }},
        {[](P c) { return c.payload_.symbol != nullptr; },
         [](P a, P b) { return a.payload_.symbol == b.payload_.symbol; }},
        {kTrue, kNever},  // hash table: not even equal to itself
        {[](P c) { return c.payload_.boolValue != 0; },
         [](P a, P b) { return a.payload_.boolValue == b.payload_.boolValue; }},
        {[](P c) { return c.payload_.pointer != nullptr; },
         [](P a, P b) { return a.payload_.pointer == b.payload_.pointer; }},
        {[](P c) { return c.payload_.list != nullptr; },
         [](P a, P b) { return a.payload_.list == b.payload_.list; }},
        {kFalse, kAlways},  // end of input
        {kTrue, [](P a, P b) { return a.payload_.symbol == b.payload_.symbol; }},
    }};
    static constexpr KindRules kUnknown = {kFalse, kNever};
    if (kind < 0 || kind >= static_cast<int32_t>(kRules.size())) return kUnknown;
    return kRules[static_cast<size_t>(kind)];
}

Uval Uval::initInt(int32_t value) {
    Uval cell;
    cell.setIntPayload(value);
    return cell;
}

Uval Uval::initFloat(float value) {
    Uval cell;
    cell.setFloatPayload(value);
    return cell;
}

Uval Uval::initDouble(double value) {
    return initDoubleWithNext(value, nullptr);
}

Uval Uval::initDoubleWithNext(double value, Uval* next) {
    Uval cell;
    cell.kind_ = UvalKindDouble;
    cell.payload_.doubleValue = value;
    cell.next_ = next;
    return cell;
}

Uval Uval::initPointer(void* pointer) {
    Uval cell;
    cell.kind_ = UvalKindPointer;
    cell.payload_.pointer = pointer;
    return cell;
}

Uval Uval::initBool(bool value) {
    Uval cell;
    cell.kind_ = UvalKindBool;
    cell.payload_.boolValue = value ? 1 : 0;
    return cell;
}

Uval Uval::initFloatTriple(float x, float y, float z) {
    Uval cell;
    cell.kind_ = UvalKindFloatTriple;
    cell.payload_.floats[0] = x;
    cell.payload_.floats[1] = y;
    cell.payload_.floats[2] = z;
    return cell;
}

Uval Uval::initIntTriple(const IntVec3& value) {
    Uval cell;
    cell.kind_ = UvalKindIntTriple;
    cell.payload_.ints[0] = value.x;
    cell.payload_.ints[1] = value.y;
    cell.payload_.ints[2] = value.z;
    return cell;
}

Uval Uval::initHashTable(IntHashTable* table) {
    Uval cell;
    cell.kind_ = UvalKindHashTable;
    cell.payload_.table = table;
    return cell;
}

Uval Uval::initEndOfInput() {
    Uval cell;
    cell.setEndOfInput();
    return cell;
}

double Uval::doubleValue() const {
    switch (kind_) {
        case UvalKindInt:
            return payload_.intValue;
        case UvalKindFloat:
            return payload_.floatValue;
        case UvalKindDouble:
            return payload_.doubleValue;
        default:
            return 0.0;
    }
}

bool Uval::hasIntValue() const {
    return kind_ == UvalKindInt || kind_ == UvalKindFloat || kind_ == UvalKindDouble;
}

void* Uval::pointerValue() const {
    return kind_ == UvalKindPointer ? payload_.pointer : nullptr;
}

IntHashTable* Uval::hashTableValue() const {
    return kind_ == UvalKindHashTable ? payload_.table : nullptr;
}

bool Uval::isDefined() const {
    return (kind_ >= UvalKindFloatTriple && kind_ <= UvalKindList) || kind_ == UvalKindString;
}

bool Uval::isTriple() const {
    return kind_ == UvalKindFloatTriple || kind_ == UvalKindIntTriple;
}

bool Uval::truthValue() const {
    return rulesOf(kind_).truth(*this);
}

bool Uval::equals(const Uval& other) const {
    return kind_ == other.kind_ && rulesOf(kind_).equal(*this, other);
}

Vec3 Uval::vec3Value() const {
    if (kind_ == UvalKindFloatTriple) {
        return {payload_.floats[0], payload_.floats[1], payload_.floats[2]};
    }
    if (kind_ == UvalKindIntTriple) {
        return {static_cast<float>(payload_.ints[0]), static_cast<float>(payload_.ints[1]),
                static_cast<float>(payload_.ints[2])};
    }
    return {};
}

IntVec3 Uval::intTripleValue() const {
    if (kind_ == UvalKindIntTriple) {
        return {payload_.ints[0], payload_.ints[1], payload_.ints[2]};
    }
    if (kind_ == UvalKindFloatTriple) {
        return {Int32TruncatedFromDouble(payload_.floats[0]),
                Int32TruncatedFromDouble(payload_.floats[1]),
                Int32TruncatedFromDouble(payload_.floats[2])};
    }
    return {};
}

void Uval::copyTo(Uval* destination) const {
    new (destination) Uval(*this);
}

Uval* Uval::newNodeCopy() const {
    Uval* copy = new Uval(*this);
    copy->next_ = nullptr;
    if (kind_ == UvalKindList && payload_.list != nullptr) {
        copy->payload_.list = newChainCopy(payload_.list);
    }
    return copy;
}

Uval* Uval::newCopy() const {
    return newChainCopy(this);
}

Uval* Uval::newChainCopy(const Uval* first) {
    Uval* head = nullptr;
    Uval** link = &head;
    for (const Uval* cell = first; cell != nullptr; cell = cell->next_) {
        *link = cell->newNodeCopy();
        link = &(*link)->next_;
    }
    return head;
}

// Iterative over siblings and elements alike, and every cell is visited once: a list cell whose
// elements are freed first is kept as the entry of a stack of the siblings still to free, its
// payload holding them, so neither a long chain nor a deep tree deepens the C++ stack.
void Uval::freeChain() {
    Uval* pending = nullptr;  // list cells, each holding the rest of its chain
    Uval* cell = this;
    for (;;) {
        while (cell != nullptr) {
            Uval* rest = cell->next_;
            if (cell->kind_ == UvalKindList && cell->payload_.list != nullptr) {
                Uval* elements = cell->payload_.list;
                cell->payload_.list = rest;
                cell->next_ = pending;
                pending = cell;
                cell = elements;
                continue;
            }
            delete cell;
            cell = rest;
        }
        if (pending == nullptr) return;
        Uval* entry = pending;
        pending = entry->next_;
        cell = entry->payload_.list;
        delete entry;
    }
}

void Uval::updateNumUvals() {
    numUvals_ = liveCount_ - 2 * numDefaultTableSymbols();
}

int32_t Uval::numUvals() {
    updateNumUvals();
    return numUvals_;
}

void FreeUval(Uval** chain) {
    if (*chain == nullptr) return;
    (*chain)->freeChain();
    *chain = nullptr;
}

Uval* treeFromWcsOr(const wchar_t* text, Uval* fallback) {
    return NewTreeFromWcsOr(text, fallback);
}

int32_t intValueOr(const Uval* cell, int32_t fallback) {
    return cell != nullptr && cell->hasIntValue() ? cell->intValue() : fallback;
}

bool isPromotableKind(int32_t kind) {
    return kind == UvalKindIntTriple || kind == UvalKindInt || kind == UvalKindFloat;
}

void copyUvalOrNil(Uval* destination, const Uval* source) {
    if (source == nullptr) {
        new (destination) Uval();
        return;
    }
    source->copyTo(destination);
}

void copyNextUvalOrNil(Uval* destination, const Uval* cell) {
    copyUvalOrNil(destination, cell == nullptr ? nullptr : cell->cdr());
}

void truthUvalOrNil(Uval* destination, const Uval& source) {
    if (!source.isDefined()) {
        new (destination) Uval();
        return;
    }
    new (destination) Uval(Uval::initBool(source.truthValue()));
}
