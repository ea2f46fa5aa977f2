// BitmapText: glyphs through the one-bit blit (set pixels ANDed with the colour), and the
// number and time-code layouts built on them.
#include "rendering/BitmapText.h"

#include <array>

#include "pixmaps/Pixel.h"
#include "rendering/BitmapFont.h"

namespace {

// The blit mode that draws a one-bit image in a colour, skipping its clear pixels.
constexpr int32_t kOneBitBlit = 6;
// Each digit of a two-digit field stands in a cell this wide.
constexpr int32_t kDigitCell = 6;
// The colon and the point of a time code are followed by this many blank columns.
constexpr int32_t kSeparatorGap = 2;

// The decimal digits of value, most significant first; at least one.
struct Digits {
    std::array<int32_t, 10> digits{};
    int32_t count = 0;
};

Digits DigitsOf(uint32_t value) {
    Digits out;
    bool started = false;
    for (uint32_t divisor = 1000000000u; divisor > 0; divisor /= 10) {
        const auto digit = static_cast<int32_t>(value / divisor % 10);
        if (digit != 0 || started || divisor == 1) {
            out.digits[static_cast<size_t>(out.count++)] = digit;
            started = true;
        }
    }
    return out;
}

// The separator glyph and its gap; returns how far the pen moved.
int32_t DrawSeparator(const Pixmap& target, int32_t x, int32_t y, wchar_t separator,
                      uint32_t colour) {
    return DrawGlyph(target, x, y, separator, colour) + kSeparatorGap;
}

}  // namespace

int32_t DrawGlyph(const Pixmap& target, int32_t x, int32_t y, int32_t ch, uint32_t colour) {
    if (colour != 0 && x < target.width) {
        BitmapFont::glyph(ch).blitAdjusted(target, x, y, colour, kOneBitBlit);
    }
    return BitmapFont::metrics(ch).advance;
}

int32_t DrawChar(const Pixmap& target, int32_t x, int32_t y, int32_t /*size*/, int32_t ch,
                 uint32_t colour) {
    return DrawGlyph(target, x, y, ch, colour);
}

int32_t DrawString(const Pixmap& target, int32_t x, int32_t y, const wchar_t* text,
                   uint32_t colour) {
    if (text == nullptr) return 0;
    int32_t pen = x;
    for (const wchar_t* c = text; *c != 0; ++c) {
        pen += DrawGlyph(target, pen, y, static_cast<int32_t>(*c), colour) + 1;
    }
    return pen - x;
}

int32_t DrawText(const Pixmap& target, int32_t x, int32_t y, int32_t /*size*/, const wchar_t* text,
                 uint32_t colour) {
    return DrawString(target, x, y, text, colour);
}

int32_t TextWidth(int32_t size, const wchar_t* text) {
    return DrawText(Pixmap{}, 0, 0, size, text, 0);
}

int32_t DrawNumber(const Pixmap& target, int32_t x, int32_t y, int32_t /*size*/, uint32_t value,
                   uint32_t colour) {
    const Digits digits = DigitsOf(value);
    int32_t pen = x;
    for (int32_t i = 0; i < digits.count; ++i) {
        pen += DrawGlyph(target, pen, y, L'0' + digits.digits[static_cast<size_t>(i)], colour) + 1;
    }
    return pen - x;
}

int32_t NumberWidth(int32_t size, uint32_t value) {
    return DrawNumber(Pixmap{}, 0, 0, size, value, 0);
}

int32_t DrawTwoDigits(const Pixmap& target, int32_t x, int32_t y, int32_t /*size*/, uint32_t value,
                      uint32_t colour) {
    const Digits digits = DigitsOf(value);
    const int32_t cells = digits.count < 2 ? 2 : digits.count;
    const int32_t leadingZeros = cells - digits.count;
    for (int32_t cell = 0; cell < cells; ++cell) {
        const int32_t digit =
            cell < leadingZeros ? 0 : digits.digits[static_cast<size_t>(cell - leadingZeros)];
        DrawGlyph(target, x + cell * kDigitCell, y, L'0' + digit, colour);
    }
    return cells * kDigitCell;
}

int32_t DrawTimeCode(const Pixmap& target, int32_t x, int32_t y, int32_t size, int32_t centiseconds,
                     uint32_t colour) {
    const auto t = static_cast<uint32_t>(centiseconds < 0 ? 0 : centiseconds);
    const uint32_t minutes = t / 6000;
    const uint32_t seconds = t / 100 - minutes * 60;
    int32_t pen = x;
    pen += DrawTwoDigits(target, pen, y, size, minutes, colour);
    pen += DrawSeparator(target, pen, y, L':', colour);
    pen += DrawTwoDigits(target, pen, y, size, seconds, colour);
    pen += DrawSeparator(target, pen, y, L'.', colour);
    pen += DrawTwoDigits(target, pen, y, size, t % 100, colour);
    return pen - x;
}

int32_t TimeCodeWidth(int32_t size, int32_t centiseconds) {
    return DrawTimeCode(Pixmap{}, 0, 0, size, centiseconds, 0);
}

int32_t DrawUnitLabel(const Pixmap& target, int32_t x, int32_t y, int32_t /*size*/, int32_t kind,
                      uint32_t colour) {
    if (kind != UnitLabelSeconds && kind != UnitLabelMinutes) return 0;
    if (colour != 0) {
        if (kind == UnitLabelSeconds) {
            BitmapFont::secondsLabelImage().blitAdjusted(target, x, y + 2, colour, kOneBitBlit);
        } else {
            BitmapFont::minutesLabelImage().blitAdjusted(target, x, y, colour, kOneBitBlit);
        }
    }
    return UnitLabelWidth(kind) + 1;
}

int32_t UnitLabelWidth(int32_t kind) {
    return kind == UnitLabelSeconds || kind == UnitLabelMinutes ? 14 : 0;
}
