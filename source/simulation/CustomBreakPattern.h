// CustomBreakPattern: a break drawn as a square matrix of characters, read row by row: '.' is an
// empty cell, a digit '0' to '3' is a star of that child. A text of s * s characters has cells
// of one character, one of 2 * s * s cells of two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "maths/Vec3.h"

class CustomBreakPattern {
public:
    // Prepares the matrix; false, and no stars, for a text that cannot be laid out as a matrix
    // of at least 2 x 2 cells' span (fewer than four characters put every star at the centre of
    // a zero-sized matrix).
    bool prepare(std::wstring_view text);
    // Stars of the matrix: its digit characters.
    [[nodiscard]] uint32_t starCount() const { return starCount_; }
    // The next star's direction in the matrix plane and its child; false after the last.
    bool next(Vec3& direction, uint32_t& child);

private:
    void skipEmptyCells();

    std::wstring_view text_;
    size_t cursor_ = 0;
    uint32_t side_ = 0;
    uint32_t charsPerCell_ = 1;
    float centre_ = 0.0f;
    uint32_t starCount_ = 0;
};
