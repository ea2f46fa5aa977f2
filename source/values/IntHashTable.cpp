// IntHashTable: buckets of (key value) entry lists and a single iteration position.
#include "values/IntHashTable.h"

#include <algorithm>

#include "values/Uval.h"

namespace {

constexpr uint32_t kMinBuckets = 10;
constexpr uint32_t kMaxBuckets = 10000;

// An entry's list value points at its key cell, and the value cell is the key cell's sibling, so
// both are reached through the entry alone.
Uval* KeyCellOf(const Uval* entry) {
    return entry->listValue();
}
Uval* ValueCellOf(const Uval* entry) {
    return entry->listValue()->cdr();
}

// An entry's three cells, each on its own: following the value's sibling link would free cells
// the caller still owns.
void FreeEntry(Uval* entry) {
    // The key is fetched first and freed after the value, because the value cell can only be found
    // through the key's link.
    Uval* key = KeyCellOf(entry);
    delete ValueCellOf(entry);
    delete key;
    delete entry;
}

}  // namespace

IntHashTable::IntHashTable(uint32_t numBuckets)
    : buckets_(std::clamp(numBuckets, kMinBuckets, kMaxBuckets), nullptr) {}

void IntHashTable::destroy() {
    for (Uval*& bucket : buckets_) {
        while (bucket != nullptr) {
            // The link is read before the entry is freed, since it lives in the entry cell.
            Uval* next = bucket->cdr();
            FreeEntry(bucket);
            bucket = next;
        }
    }
    // An empty bucket vector marks the table as destroyed. Lookups, puts and removals test for it
    // before calling bucketIndex, which would otherwise divide by zero.
    buckets_.clear();
    current_ = nullptr;
    currentBucket_ = 0;
    numEntries_ = 0;
}

uint32_t IntHashTable::bucketIndex(int32_t key) const {
    // The cast comes before the modulo so that a negative key still gives a valid index: with 10
    // buckets, -1 becomes 4294967295 and lands in bucket 5.
    return static_cast<uint32_t>(key) % numBuckets();
}

Uval* IntHashTable::findEntry(int32_t key) const {
    if (buckets_.empty()) return nullptr;
    for (Uval* entry = buckets_[bucketIndex(key)]; entry != nullptr; entry = entry->cdr()) {
        if (KeyCellOf(entry)->intValue() == key) return entry;
    }
    return nullptr;
}

void IntHashTable::put(int32_t key, const Uval& value) {
    // Overwriting the value cell in place keeps the entry's position in its chain and the entry
    // count, and an iteration standing on it stays valid.
    if (Uval* entry = findEntry(key)) {
        *ValueCellOf(entry) = value;
        return;
    }
    if (buckets_.empty()) return;  // destroyed: nothing may be stored any more
    Uval* keyCell = new Uval(Uval::initInt(key));
    keyCell->setNext(new Uval(value));
    Uval* entry = new Uval(Uval::initList(keyCell));
    // The reference lets the new entry become the chain's head. With 10 buckets, key 15 put after
    // key 5 stands before it, and an iteration already inside that bucket will not meet it.
    Uval*& bucket = buckets_[bucketIndex(key)];
    entry->setNext(bucket);
    bucket = entry;
    ++numEntries_;
}

Result IntHashTable::get(int32_t key, Uval* out) const {
    const Uval* entry = findEntry(key);
    if (entry == nullptr) return 1;
    *out = *ValueCellOf(entry);
    return Ok;
}

// Removing the entry the iteration stands on resets the iteration, so no step starts from a
// freed cell.
Result IntHashTable::remove(int32_t key) {
    if (buckets_.empty()) return 1;
    Uval* previous = nullptr;
    Uval*& bucket = buckets_[bucketIndex(key)];
    for (Uval* entry = bucket; entry != nullptr; previous = entry, entry = entry->cdr()) {
        if (KeyCellOf(entry)->intValue() != key) continue;
        if (previous == nullptr) {
            bucket = entry->cdr();
        } else {
            previous->setNext(entry->cdr());
        }
        if (entry == current_) resetIteration();
        FreeEntry(entry);
        --numEntries_;
        return Ok;
    }
    return 1;
}

const wchar_t* IntHashTable::wcsValueOr(int32_t key, const wchar_t* fallback) const {
    const Uval* entry = findEntry(key);
    // A stored value that has no text, such as an integer, gives the fallback just like an absent
    // key.
    const wchar_t* text = entry == nullptr ? nullptr : ValueCellOf(entry)->wcsValue();
    return text == nullptr ? fallback : text;
}

void IntHashTable::resetIteration() {
    current_ = nullptr;
    currentBucket_ = 0;
}

// With no current entry, the bucket index tells the two cases apart: 0 after a reset starts from
// the front, while the bucket count means exhausted, so further calls find nothing until the next
// reset.
void IntHashTable::advance() {
    if (current_ != nullptr) {
        current_ = current_->cdr();
        if (current_ != nullptr) return;
        // The chain has ended, so the search must go on from the following bucket; staying here
        // would visit the same chain again.
        if (currentBucket_ < numBuckets()) ++currentBucket_;
    }
    for (; currentBucket_ < numBuckets(); ++currentBucket_) {
        if (buckets_[currentBucket_] != nullptr) {
            current_ = buckets_[currentBucket_];
            return;
        }
    }
}

Result IntHashTable::iterate(int32_t* key, Uval* value) {
    advance();
    // At the end the caller's key and value are left untouched.
    if (current_ == nullptr) return 1;
    *key = KeyCellOf(current_)->intValue();
    *value = *ValueCellOf(current_);
    return Ok;
}

Result IntHashTable::setCurrentValue(const Uval& value) {
    if (current_ == nullptr) return 1;
    *ValueCellOf(current_) = value;
    return Ok;
}

void IntHashTable::forEachEntry(
    const std::function<void(int32_t key, const Uval& value)>& visit) const {
    for (const Uval* entry : buckets_) {
        // The link is read after the visit returns, so the visitor must not remove the entry it is
        // given.
        for (; entry != nullptr; entry = entry->cdr()) {
            visit(KeyCellOf(entry)->intValue(), *ValueCellOf(entry));
        }
    }
}

IntHashTable* NewIntHashTable() {
    return new IntHashTable(0);
}

void deleteIntHashTable(IntHashTable* table) {
    delete table;
}
