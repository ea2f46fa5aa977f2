// RandomDirectionTable: a cursor into one process-wide table of 4,096 random unit vectors.
#pragma once

#include <cstdint>

#include "maths/Vec3.h"

class RandomDirectionTable {
public:
    // The entry at the cursor; the cursor moves on, wrapping after 4,096 entries. The table is
    // built on the first call of any cursor.
    Vec3 next();
    void setPosition(uint32_t n);
    void reset();
    [[nodiscard]] uint32_t position() const { return cursor_; }

private:
    uint32_t cursor_ = 0;
};
