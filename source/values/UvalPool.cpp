// UvalPool: a free list per thread over blocks that are never given back. A cell may be freed on
// another thread than the one that made it, so a block's cells can end up on any thread's list,
// and a block can never be known to be empty; what a thread still holds when it ends goes to a
// shared list that the other threads draw on before they take a new block.
#include "values/UvalPool.h"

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
constexpr size_t kCellsPerBlock = 2048;  // 64 KiB

struct FreeCell {
    FreeCell* next;
};
static_assert(sizeof(FreeCell) <= kCellSize);

// The cells of threads that ended, for any thread to take.
struct SharedCells {
    std::mutex mutex;
    FreeCell* spare = nullptr;
};

SharedCells& Shared() {
    // Never destroyed: cells are freed up to the last moment of the process.
    static SharedCells* const shared = new SharedCells;
    return *shared;
}

// Trivially destructible, so it stays usable while the thread's other objects are destroyed.
struct ThreadCells {
    FreeCell* free;
    char* next;  // the rest of the newest block, not yet handed out
    char* end;
    bool handbackArmed;
    bool ended;  // the thread's cells went to the shared list: it uses that list from now on
};
constinit thread_local ThreadCells tCells{};

void PushAll(FreeCell*& list, char* from, char* to) {
    for (char* cell = from; cell < to; cell += kCellSize) {
        auto* freed = reinterpret_cast<FreeCell*>(cell);
        freed->next = list;
        list = freed;
    }
}

// Made on a thread's first new block; when the thread ends, its cells go to the shared list.
struct ThreadCellsHandback {
    ~ThreadCellsHandback() {
        ThreadCells& cells = tCells;
        FreeCell* rest = cells.free;
        PushAll(rest, cells.next, cells.end);
        cells = ThreadCells{nullptr, nullptr, nullptr, true, true};
        if (rest == nullptr) return;
        FreeCell* last = rest;
        while (last->next != nullptr) last = last->next;
        SharedCells& shared = Shared();
        const std::lock_guard<std::mutex> lock(shared.mutex);
        last->next = shared.spare;
        shared.spare = rest;
    }
};
thread_local ThreadCellsHandback tHandback;

char* NewBlock() {
    return static_cast<char*>(::operator new(kCellsPerBlock * kCellSize));
}

// A cell for a thread whose own list is empty: the shared cells come first, then a new block.
void* AllocateSlowly(ThreadCells& cells) {
    SharedCells& shared = Shared();
    if (cells.ended) {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        if (shared.spare == nullptr) {
            char* block = NewBlock();
            PushAll(shared.spare, block, block + kCellsPerBlock * kCellSize);
        }
        FreeCell* cell = shared.spare;
        shared.spare = cell->next;
        return cell;
    }
    if (!cells.handbackArmed) {
        cells.handbackArmed = true;
        static_cast<void>(&tHandback);
    }
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        cells.free = shared.spare;
        shared.spare = nullptr;
    }
    if (FreeCell* cell = cells.free) {
        cells.free = cell->next;
        return cell;
    }
    char* block = NewBlock();
    cells.next = block + kCellSize;
    cells.end = block + kCellsPerBlock * kCellSize;
    return block;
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
    if (cells.ended) {
        SharedCells& shared = Shared();
        const std::lock_guard<std::mutex> lock(shared.mutex);
        freed->next = shared.spare;
        shared.spare = freed;
        return;
    }
    freed->next = cells.free;
    cells.free = freed;
}

bool UvalPool::pooled() {
    return kPooled;
}

// Here rather than beside the rest of Uval, so that the pool's fast path is inlined into them.
void* Uval::operator new(size_t) {
    return UvalPool::allocate();
}

void Uval::operator delete(void* cell) noexcept {
    UvalPool::release(cell);
}
