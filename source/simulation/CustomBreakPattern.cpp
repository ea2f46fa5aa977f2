// CustomBreakPattern: the matrix layout and its walk.
#include "simulation/CustomBreakPattern.h"

#include <cmath>

// Turns a text into a square grid and walks it star by star. prepare() picks the cell width from
// the length and counts the digits, then next() reads from the cursor, which skipEmptyCells()
// keeps off the dots. Only a view is held, so the text must outlive the walk.
bool CustomBreakPattern::prepare(std::wstring_view text) {
    text_ = {};
    cursor_ = 0;
    starCount_ = 0;
    const size_t length = text.size();
    if (length < 4) return false;
    const double rootLength = std::sqrt(static_cast<double>(length));
    auto side = static_cast<uint32_t>(std::nearbyint(rootLength));
    charsPerCell_ = 1;
    // 16 characters give side 4 with single cells; 18 are no square, so side becomes 3 with double
    // cells.
    if (static_cast<size_t>(side) * side != length) {
        side = static_cast<uint32_t>(std::sqrt(static_cast<double>(length) / 2.0));
        charsPerCell_ = 2;
    }
    if (side < 2) return false;
    side_ = side;
    centre_ = (static_cast<float>(side) - 1.0f) / 2.0f;
    text_ = text;
    for (wchar_t c : text) {
        if (c >= L'0' && c <= L'3') ++starCount_;
    }
    skipEmptyCells();
    return true;
}

void CustomBreakPattern::skipEmptyCells() {
    while (cursor_ < text_.size() && text_[cursor_] == L'.') ++cursor_;
}

bool CustomBreakPattern::next(Vec3& direction, uint32_t& child) {
    if (cursor_ >= text_.size()) return false;
    const size_t rowLength = static_cast<size_t>(side_) * charsPerCell_;
    const auto row = static_cast<float>(cursor_ / rowLength);
    const auto column = static_cast<float>((cursor_ % rowLength) / charsPerCell_);
    // Scales the grid to -1..1 with row 0 on top; a side of at least 2 keeps centre_ above zero.
    direction = {(column - centre_) / centre_, -(row - centre_) / centre_, 0.0f};
    const wchar_t c = text_[cursor_];
    child = c >= L'0' && c <= L'3' ? static_cast<uint32_t>(c - L'0') : 0;
    ++cursor_;
    skipEmptyCells();
    return true;
}
