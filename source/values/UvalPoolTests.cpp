// Tests of the cell pool: cells taken and given back on several threads, crossing between them,
// still count live and freed one by one, and a thread's cells outlive the thread.
#include <cstdint>
#include <thread>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "values/Uval.h"
#include "values/UvalPool.h"

namespace {

// A chain of the ints 0 to count - 1.
Uval* NewIntChain(int32_t count) {
    Uval* chain = nullptr;
    for (int32_t i = count - 1; i >= 0; --i) {
        Uval* cell = new Uval(Uval::initInt(i));
        cell->setNext(chain);
        chain = cell;
    }
    return chain;
}

bool HoldsIntsUpTo(const Uval* chain, int32_t count) {
    for (int32_t i = 0; i < count; ++i, chain = chain->cdr()) {
        if (chain == nullptr || chain->intValue() != i) return false;
    }
    return chain == nullptr;
}

}  // namespace

// The live count is a plain counter of the thread that runs the system, so each thread here
// works while the others wait: what is tested is where the cells come from and go back to.
TEST(UvalPoolCellsCrossThreads) {
    constexpr int32_t kCells = 10000;  // several blocks' worth
    const int32_t before = Uval::numLiveNodes();
    Uval* made = nullptr;
    std::thread maker([&made] { made = NewIntChain(kCells); });
    maker.join();
    CHECK_EQUAL(Uval::numLiveNodes(), before + kCells);
    CHECK(HoldsIntsUpTo(made, kCells));
    // Freed here, made there: the cells join this thread's free cells and serve new ones.
    FreeUval(&made);
    CHECK_EQUAL(Uval::numLiveNodes(), before);
    Uval* again = NewIntChain(kCells);
    CHECK(HoldsIntsUpTo(again, kCells));
    // Made here, freed on a thread that then ends; what it gave back serves the next thread
    // that runs short, which gives it back again as it ends.
    const int64_t spare = UvalPool::numSpareCells();
    std::thread freer([&again] { FreeUval(&again); });
    freer.join();
    CHECK_EQUAL(Uval::numLiveNodes(), before);
    const int64_t left = UvalPool::pooled() ? spare + kCells : 0;
    CHECK_EQUAL(UvalPool::numSpareCells(), left);
    int64_t spareWhileUsed = -1;
    std::thread user([&made, &spareWhileUsed] {
        made = NewIntChain(kCells);
        spareWhileUsed = UvalPool::numSpareCells();
        if (!HoldsIntsUpTo(made, kCells)) return;
        FreeUval(&made);
    });
    user.join();
    CHECK_EQUAL(made, nullptr);
    CHECK_EQUAL(spareWhileUsed, 0);
    CHECK(UvalPool::numSpareCells() >= left);
    CHECK_EQUAL(Uval::numLiveNodes(), before);
}
