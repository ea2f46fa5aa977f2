// IntHashTable: maps 32-bit integer keys to Uval values. The script model, the engine and the
// application keep id maps in it, iterate over them and print them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "maths/Common.h"

class GrowBuffer;
class Uval;

// Each entry is a list cell (key value) in its bucket's chain, newest first; the table owns the
// entry, key and value cells. A value cell is a whole-cell copy of what was stored: its sibling
// link comes along and is handed back by get and iterate, but the table never follows it and
// never frees what it reaches, nor the elements of a list value.
class IntHashTable {
public:
    // The bucket count is clamped to 10..10000.
    explicit IntHashTable(uint32_t numBuckets);
    IntHashTable(const IntHashTable&) = delete;
    IntHashTable& operator=(const IntHashTable&) = delete;
    ~IntHashTable() { destroy(); }
    // Frees every entry and the buckets; a table kept by value may be destroyed early this way.
    void destroy();

    [[nodiscard]] uint32_t numBuckets() const { return static_cast<uint32_t>(buckets_.size()); }
    [[nodiscard]] int32_t numEntries() const { return numEntries_; }
    // The key as an unsigned 32-bit number modulo the bucket count.
    [[nodiscard]] uint32_t bucketIndex(int32_t key) const;

    // Replaces the stored value of a present key (whole cell; the old value's elements are not
    // freed), else adds an entry with a heap copy of the cell.
    void put(int32_t key, const Uval& value);
    // Ok and the stored value's whole cell assigned to the caller's cell; 1 when absent.
    Result get(int32_t key, Uval* out) const;
    // Ok when the key's entry was removed and freed; 1 when absent.
    Result remove(int32_t key);
    [[nodiscard]] const wchar_t* wcsValueOr(int32_t key, const wchar_t* fallback) const;

    // Iteration visits the buckets in ascending order and each bucket newest first.
    void resetIteration();
    void advance();
    // Advances; Ok with the entry's key and value, or 1 when no entry is left.
    Result iterate(int32_t* key, Uval* value);
    // Replaces the value of the entry the iteration stands on; 1 when there is none.
    Result setCurrentValue(const Uval& value);
    // Every entry in iteration order, without moving the iteration (printing a table must not
    // disturb a caller that is iterating it).
    void forEachEntry(const std::function<void(int32_t key, const Uval& value)>& visit) const;

    // The table printed as a Uval (UvalText.h): JSON-compatible output gives its entries,
    // plain output nothing.
    Result printToGrowBuffer(GrowBuffer& buffer, bool multiLine);

private:
    [[nodiscard]] Uval* findEntry(int32_t key) const;

    std::vector<Uval*> buckets_;
    Uval* current_ = nullptr;
    uint32_t currentBucket_ = 0;
    int32_t numEntries_ = 0;
};

// A new table of 10 buckets, and its twin (nothing for null).
IntHashTable* NewIntHashTable();
void deleteIntHashTable(IntHashTable* table);
