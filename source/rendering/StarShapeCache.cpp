// StarShapeCache: key texts interned in a table of their own, each bound to its pool offset.
#include "rendering/StarShapeCache.h"

#include "values/Symbol.h"
#include "values/SymbolTable.h"

namespace {

constexpr uint32_t kTableSize = 1024;

StarShapeCache* processCache = nullptr;

}  // namespace

StarShapeCache::StarShapeCache(int32_t poolFloats)
    : poolFloats_(poolFloats > 0 ? poolFloats : 0),
      pool_(new float[static_cast<size_t>(poolFloats_)]),
      table_(NewSymbolTableOfSize(kTableSize)) {}

StarShapeCache::~StarShapeCache() {
    deleteSymbolTable(table_);
}

void StarShapeCache::reset() {
    // The table and the fill mark go back together: an old key would otherwise keep an offset into
    // floats that new keys are about to take. The pool itself stays allocated, so pointers handed
    // out earlier now lead to floats that later calls reuse.
    deleteSymbolTable(table_);
    table_ = NewSymbolTableOfSize(kTableSize);
    used_ = 0;
}

float* StarShapeCache::weightsFor(const wchar_t* key, int32_t n, bool* fresh) {
    *fresh = false;
    if (n < 1) return nullptr;
    Symbol* symbol = table_->intern(key);
    if (symbol->value.hasIntValue()) {
        const int32_t offset = symbol->value.intValue();
        if (offset < 0 || offset > poolFloats_ - n) return nullptr;
        return pool_.get() + offset;
    }
    // Written as a subtraction so that a large n cannot overflow used_ + n. An exact fit counts as
    // full: with a pool of 16 and nothing used, 16 is refused and 15 accepted.
    if (n >= poolFloats_ - used_) return nullptr;
    symbol->value.setIntPayload(used_);
    float* weights = pool_.get() + used_;
    used_ += n;
    *fresh = true;
    return weights;
}

StarShapeCache* TheStarShapeCache() {
    return processCache;
}

StarShapeCache* SetStarShapeCache(StarShapeCache* cache) {
    StarShapeCache* previous = processCache;
    processCache = cache;
    return previous;
}

void ResetStarShapeCache() {
    if (processCache != nullptr) processCache->reset();
}
