// UvalPool: a free list per thread over blocks that are never given back. A cell may be freed on
// another thread than the one that made it, so a block's cells can end up on any thread's list,
// and a block can never be known to be empty; what a thread still holds when it ends goes to a
// shared list that the other threads draw on before they take a new block.
#include "values/UvalPool.h"

#include <cstdint>
#include <mutex>
#include <new>

#include "values/Uval.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kCellSize = sizeof(Uval);
constexpr size_t kCellsPerBlock = 2048;
constexpr size_t kBlockBytes = kCellsPerBlock * kCellSize;  // 64 KiB

struct FreeCell {
    FreeCell* next;
};
static_assert(sizeof(FreeCell) <= kCellSize);

// The cells of threads that ended, for any thread to take.
struct SharedCells {
    std::mutex mutex;
    FreeCell* spare = nullptr;
    int64_t numSpare = 0;
};

SharedCells& Shared() {
    // Never destroyed: cells are freed up to the last moment of the process.
    static SharedCells* const shared = new SharedCells;
    return *shared;
}

// Where a thread stands: its hand-back not made yet, made, or done as the thread ends (its cells
// went to the shared list, which it uses from then on).
enum class ThreadState : uint8_t { Fresh, Armed, Ended };

// Trivially destructible, so it stays usable while the thread's other objects are destroyed.
struct ThreadCells {
    FreeCell* free;
    char* next;  // the rest of the newest block, not yet handed out
    char* end;
    ThreadState state;
};
constinit thread_local ThreadCells tCells{};

// Gives the number of cells pushed.
int64_t PushAll(FreeCell*& list, char* from, char* to) {
    int64_t count = 0;
    for (char* cell = from; cell < to; cell += kCellSize, ++count) {
        auto* freed = reinterpret_cast<FreeCell*>(cell);
        freed->next = list;
        list = freed;
    }
    return count;
}

// Made when a thread first takes or gives back a cell; when the thread ends, its cells go to the
// shared list.
struct ThreadCellsHandback {
    ~ThreadCellsHandback() {
        ThreadCells& cells = tCells;
        FreeCell* rest = cells.free;
        PushAll(rest, cells.next, cells.end);
        cells = ThreadCells{nullptr, nullptr, nullptr, ThreadState::Ended};
        if (rest == nullptr) return;
        int64_t count = 1;
        FreeCell* last = rest;
        for (; last->next != nullptr; ++count) last = last->next;
        SharedCells& shared = Shared();
        const std::lock_guard<std::mutex> lock(shared.mutex);
        last->next = shared.spare;
        shared.spare = rest;
        shared.numSpare += count;
    }
};
thread_local ThreadCellsHandback tHandback;

void ArmHandback(ThreadCells& cells) {
    cells.state = ThreadState::Armed;
    static_cast<void>(&tHandback);  // its first use on the thread registers its destructor
}

char* NewBlock() {
    return static_cast<char*>(::operator new(kBlockBytes));
}

// A cell for a thread whose own list is empty: the shared cells come first, then a new block.
// Kept out of line, so that the common way stays a few instructions.
[[gnu::noinline]] void* AllocateSlowly(ThreadCells& cells) {
    SharedCells& shared = Shared();
    if (cells.state == ThreadState::Ended) {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        if (shared.spare == nullptr) {
            char* block = NewBlock();
            shared.numSpare += PushAll(shared.spare, block, block + kBlockBytes);
        }
        FreeCell* cell = shared.spare;
        shared.spare = cell->next;
        --shared.numSpare;
        return cell;
    }
    if (cells.state == ThreadState::Fresh) ArmHandback(cells);
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        cells.free = shared.spare;
        shared.spare = nullptr;
        shared.numSpare = 0;
    }
    if (FreeCell* cell = cells.free) {
        cells.free = cell->next;
        return cell;
    }
    char* block = NewBlock();
    cells.next = block + kCellSize;
    cells.end = block + kBlockBytes;
    return block;
}

// A cell given back by a thread whose hand-back is not made yet, or done.
[[gnu::noinline]] void ReleaseSlowly(ThreadCells& cells, FreeCell* freed) {
    if (cells.state == ThreadState::Ended) {
        SharedCells& shared = Shared();
        const std::lock_guard<std::mutex> lock(shared.mutex);
        freed->next = shared.spare;
        shared.spare = freed;
        ++shared.numSpare;
        return;
    }
    ArmHandback(cells);
    freed->next = cells.free;
    cells.free = freed;
}

}  // namespace

void* UvalPool::allocate() {
    if constexpr (!kPooled) return ::operator new(kCellSize);
    ThreadCells& cells = tCells;
    if (FreeCell* cell = cells.free) {
        cells.free = cell->next;
        return cell;
    }
    if (cells.next != cells.end) {
        void* cell = cells.next;
        cells.next += kCellSize;
        return cell;
    }
    return AllocateSlowly(cells);
}

void UvalPool::release(void* cell) noexcept {
    if constexpr (!kPooled) {
        ::operator delete(cell);
        return;
    }
    auto* freed = static_cast<FreeCell*>(cell);
    ThreadCells& cells = tCells;
    if (cells.state != ThreadState::Armed) {
        ReleaseSlowly(cells, freed);
        return;
    }
    freed->next = cells.free;
    cells.free = freed;
}

bool UvalPool::pooled() {
    return kPooled;
}

int64_t UvalPool::numSpareCells() {
    SharedCells& shared = Shared();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    return shared.numSpare;
}

// Here rather than beside the rest of Uval, so that the pool's fast path is inlined into them.
void* Uval::operator new(size_t) {
    return UvalPool::allocate();
}

void Uval::operator delete(void* cell) noexcept {
    UvalPool::release(cell);
}
