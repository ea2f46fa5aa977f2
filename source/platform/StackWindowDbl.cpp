// StackWindowDbl: the ring of doubles.
#include "platform/StackWindowDbl.h"

#include <cstddef>

StackWindowDbl::~StackWindowDbl() {
    delete[] values_;
}

void StackWindowDbl::setCapacity(int32_t n) {
    if (values_ != nullptr && capacity_ != n) {
        delete[] values_;
        values_ = nullptr;
        capacity_ = 0;
    }
    // A ring of no places would have push write into storage it does not have.
    if (values_ == nullptr && n > 0) {
        values_ = new double[static_cast<size_t>(n)]();
        capacity_ = n;
    }
    clear();
}

void StackWindowDbl::push(double x) {
    if (values_ == nullptr) return;
    values_[next_] = x;
    next_ = next_ + 1 == capacity_ ? 0 : next_ + 1;
    if (count_ < capacity_) ++count_;
}

double StackWindowDbl::get(int32_t i) const {
    if (values_ == nullptr || i < 0 || i >= count_) return 0.0;
    const int32_t at = next_ - 1 - i;
    return values_[at < 0 ? at + capacity_ : at];
}

double StackWindowDbl::pop() {
    if (values_ == nullptr || count_ == 0) return 0.0;
    next_ = next_ == 0 ? capacity_ - 1 : next_ - 1;
    --count_;
    return values_[next_];
}

void StackWindowDbl::clear() {
    next_ = 0;
    count_ = 0;
}
