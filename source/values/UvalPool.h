// UvalPool: where heap Uval cells come from. Trees of cells are built and freed a cell at a time
// by every read, evaluation and copy, so each thread keeps a list of the cells it freed and
// carves new ones from large blocks: taking or giving back a cell is a few instructions instead
// of a call into the general allocator. Cells still count live and freed one by one (Uval does
// the counting); the pool only supplies their memory.
//
// Under AddressSanitizer the pool is off and every cell is its own allocation, so a use after
// free, a double free or a leaked cell is still reported as such.
#pragma once

#include <cstddef>
#include <cstdint>

class UvalPool {
public:
    // The storage of one cell, from the calling thread's freed cells or a new block; throws
    // std::bad_alloc when no memory is left.
    static void* allocate();
    // Gives a cell's storage back to the calling thread's freed cells; cells may be given back
    // by another thread than the one that took them.
    static void release(void* cell) noexcept;
    // Whether cells come from the pool (false in sanitizer builds).
    static bool pooled();
    // The cells that ended threads left behind, which the next thread short of cells takes.
    static int64_t numSpareCells();
};
