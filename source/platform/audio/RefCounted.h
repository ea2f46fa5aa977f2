// RefCounted: the shared ownership of every audio object. A new object's count is 0; whoever
// keeps it takes a reference, and the release that brings the count back to 0 destroys it.
// Sound plays on the library's own threads, so counts change atomically.
#pragma once

#include <atomic>
#include <cstdint>

namespace audiere {

class RefCounted {
public:
    virtual void ref() = 0;
    virtual void unref() = 0;

protected:
    // Objects die through unref only.
    virtual ~RefCounted() = default;
};

// The one implementation of the count, over an interface that derives from RefCounted.
template <class Interface>
class RefImplementation : public Interface {
public:
    void ref() override { count_.fetch_add(1, std::memory_order_relaxed); }
    void unref() override {
        if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

protected:
    RefImplementation() = default;
    RefImplementation(const RefImplementation&) = delete;
    RefImplementation& operator=(const RefImplementation&) = delete;
    ~RefImplementation() override = default;

private:
    std::atomic<int32_t> count_{0};
};

}  // namespace audiere
