// StackWindowDbl: a ring of the most recent doubles, newest first; the show engine's Stepper
// keeps its per-step lateness samples in one.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class StackWindowDbl {
public:
    // No storage: pushes do nothing and reads give 0.0 until setCapacity.
    StackWindowDbl() = default;
    StackWindowDbl(const StackWindowDbl&) = delete;
    StackWindowDbl& operator=(const StackWindowDbl&) = delete;
    ~StackWindowDbl();

    // Storage for n values, emptied; the same capacity keeps the storage. A capacity below 1
    // leaves no storage.
    void setCapacity(int32_t n);
    // Stores x as the newest value; once the ring is full it overwrites the oldest.
    void push(double x);
    // The i-th newest value (0 the newest); 0.0 when there are not that many.
    [[nodiscard]] double get(int32_t i) const;
    // Removes and gives the newest value; 0.0 when empty.
    double pop();
    // Empties the ring; the storage stays.
    void clear();

    [[nodiscard]] int32_t capacity() const { return capacity_; }
    [[nodiscard]] int32_t count() const { return count_; }

private:
    double* values_ = nullptr;
    int32_t capacity_ = 0;
    int32_t next_ = 0;
    int32_t count_ = 0;
};

// Stand-alone self-test of the ring; Ok when every check passed.
Result StackWindowDblUnitTest();
