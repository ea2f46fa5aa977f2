// StarShapeCache: the weight images of pointed stars, which cost 49 shape tests a pixel through
// the full kernel, computed once per key text and then read back. Weights are kept in one pool
// filled from the front and never freed one by one; a full pool simply stops caching.
#pragma once

#include <cstdint>
#include <memory>

class SymbolTable;

class StarShapeCache {
public:
    // 10,485,760 floats (40 MB): room for thousands of star images.
    static constexpr int32_t kDefaultPoolFloats = 0xA00000;

    explicit StarShapeCache(int32_t poolFloats = kDefaultPoolFloats);
    StarShapeCache(const StarShapeCache&) = delete;
    StarShapeCache& operator=(const StarShapeCache&) = delete;
    ~StarShapeCache();

    // Forgets every key and empties the pool.
    void reset();

    // The n weights stored under the key, with written false; or, for a new key while the pool
    // has room, n fresh pool floats reserved for it, with written true. Null (and nothing kept)
    // when the pool is full.
    float* weightsFor(const wchar_t* key, int32_t n, bool* fresh);

    [[nodiscard]] int32_t usedFloats() const { return used_; }

private:
    int32_t poolFloats_;
    std::unique_ptr<float[]> pool_;
    int32_t used_ = 0;
    SymbolTable* table_ = nullptr;
};

// The process-wide cache that StarShape::build uses; null before start-up builds it, and then
// shapes are drawn uncached.
StarShapeCache* TheStarShapeCache();
// Installs a cache as the process-wide one (the caller keeps ownership) and gives the previous.
StarShapeCache* SetStarShapeCache(StarShapeCache* cache);
// Empties the process-wide cache (nothing when there is none); the engine calls it when it
// reloads its definitions.
void ResetStarShapeCache();
