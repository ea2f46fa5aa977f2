// FloatText: "%#.Ng" rebuilt on std::to_chars so that the decimal point never depends on the
// locale; the exponent digits of different C libraries differ, which trimFloatText evens out.
#include "values/FloatText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr int32_t kWorkCapacity = 32;

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Writes into a destination of fixed capacity, keeping one place for the NUL.
class BoundedWriter {
public:
    BoundedWriter(wchar_t* destination, int32_t capacity)
        : destination_(destination), capacity_(capacity) {}
    void put(wchar_t c) {
        if (length_ + 1 >= capacity_) {
            full_ = true;
            return;
        }
        destination_[length_++] = c;
    }
    void put(const wchar_t* from, const wchar_t* to) {
        for (; from < to; ++from) put(*from);
    }
    // NUL-terminates and gives the result: 1 when anything did not fit or the text was bad.
    Result finish(bool wellFormed, int32_t* length) {
        if (capacity_ > 0) destination_[length_] = 0;
        if (length != nullptr) *length = length_;
        return wellFormed && !full_ ? Ok : 1;
    }

private:
    wchar_t* destination_;
    int32_t capacity_;
    int32_t length_ = 0;
    bool full_ = false;
};

// Whether a number text with a positive exponent reads back above the largest double.
bool Overflows(const char* first, const char* last) {
    double back = 0.0;
    return std::from_chars(first, last, back).ec == std::errc::result_out_of_range;
}

// Lowers the last digit of the mantissa (first up to the exponent's e) by one, borrowing as
// needed.
void LowerLastDigit(char* first, char* e) {
    for (char* digit = e - 1; digit >= first; --digit) {
        if (*digit < '0' || *digit > '9') continue;
        if (*digit > '0') {
            --*digit;
            return;
        }
        *digit = '9';
    }
}

}  // namespace

int32_t FormatGeneralWithPoint(char* buffer, double value, int32_t precision) {
    char* const end = buffer + kWorkCapacity - 1;
    if (!std::isfinite(value)) {
        const char* text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                             : (value < 0 ? "-inf" : "inf");
        std::strcpy(buffer, text);
        return static_cast<int32_t>(std::strlen(text));
    }
    // %g picks the style from the exponent the value has when rounded to the precision.
    auto [last, error] =
        std::to_chars(buffer, end, value, std::chars_format::scientific, precision - 1);
    if (error != std::errc()) last = buffer;
    *last = 0;
    char* e = std::strchr(buffer, 'e');
    const int32_t exponent = e == nullptr ? 0 : std::atoi(e + 1);
    // The largest doubles round up past the largest double, and such a text would not read
    // back: there, and only there, the digits are cut instead of rounded.
    if (exponent > 0 && Overflows(buffer, last)) LowerLastDigit(buffer, e);
    if (exponent >= -4 && exponent < precision) {
        last = std::to_chars(buffer, end, value, std::chars_format::fixed, precision - 1 - exponent)
                   .ptr;
        if (precision - 1 - exponent == 0) *last++ = '.';  // '#' keeps the point
    }
    *last = 0;
    return static_cast<int32_t>(last - buffer);
}

Result trimFloatText(wchar_t* destination, int32_t capacity, int32_t* length,
                     const wchar_t* source) {
    BoundedWriter out(destination, capacity);
    const wchar_t* p = source;
    if (*p == L'-') out.put(*p++);
    const wchar_t* integer = p;
    while (IsDigit(*p)) ++p;
    const wchar_t* integerEnd = p;
    while (integer + 1 < integerEnd && *integer == L'0') ++integer;  // keep the last digit
    if (*p != L'.') {
        out.put(integer, integerEnd);
        return out.finish(false, length);
    }
    const wchar_t* fraction = ++p;
    while (IsDigit(*p)) ++p;
    const wchar_t* fractionEnd = p;
    if (integer == integerEnd) {
        out.put(L'0');
    } else if (fraction == fractionEnd && *p == 0 && integerEnd - integer > 1) {
        // "123." becomes "1.23e2": every digit kept, the point moved behind the first.
        const auto exponent = integerEnd - integer - 1;
        out.put(*integer);
        out.put(L'.');
        out.put(integer + 1, integerEnd);
        out.put(L'e');
        if (exponent > 99) return out.finish(false, length);
        if (exponent > 9) out.put(static_cast<wchar_t>(L'0' + exponent / 10));
        out.put(static_cast<wchar_t>(L'0' + exponent % 10));
        return out.finish(true, length);
    } else {
        out.put(integer, integerEnd);
    }
    out.put(L'.');
    if (fraction == fractionEnd) {
        out.put(L'0');
    } else {
        const wchar_t* kept = fractionEnd;
        while (kept > fraction + 1 && kept[-1] == L'0') --kept;
        out.put(fraction, kept);
    }
    if (*p == 0) return out.finish(true, length);
    if ((*p != L'e' && *p != L'E') || fraction == fractionEnd) return out.finish(false, length);
    ++p;
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+') ++p;
    const wchar_t* digits = p;
    while (IsDigit(*p)) ++p;
    if (digits == p) return out.finish(false, length);
    out.put(L'e');
    if (negative) out.put(L'-');
    while (digits + 1 < p && *digits == L'0') ++digits;
    out.put(digits, p);
    return out.finish(*p == 0, length);
}

namespace {

// The significant digits and the decimal exponent of a value: value = d1.d2d3... x 10^exponent.
struct DecimalDigits {
    char digits[kWorkCapacity];
    int32_t count = 0;
    int32_t exponent = 0;
    bool negative = false;
};

// The significant digits of a whole number of n digits, trailing zeros dropped (one digit kept).
void PutWholeDigits(uint64_t whole, int32_t n, DecimalDigits* out) {
    for (int32_t i = n - 1; i >= 0; --i, whole /= 10) {
        out->digits[i] = static_cast<char>('0' + whole % 10);
    }
    out->count = n;
    while (out->count > 1 && out->digits[out->count - 1] == '0') --out->count;
}

// The number of decimal digits of a whole number below 2^53.
int32_t DigitCount(uint64_t whole) {
    int32_t n = 1;
    for (uint64_t bound = 10; n < 16 && whole >= bound; bound *= 10) ++n;
    return n;
}

// A whole number below 2^53 with no more significant digits than the precision is its own
// rounded value. False for any other value.
bool IntegralDigits(double value, int32_t precision, DecimalDigits* out) {
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    const double magnitude = std::fabs(value);
    if (!(magnitude < kExactIntegers)) return false;
    const auto whole = static_cast<uint64_t>(magnitude);
    if (static_cast<double>(whole) != magnitude) return false;
    const int32_t n = DigitCount(whole);
    PutWholeDigits(whole, n, out);
    if (out->count > precision) return false;
    out->negative = std::signbit(value);
    out->exponent = n - 1;
    return true;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int32_t kMaxExactPower = 22;

// The value rounded to the precision through one scaling by an exact power of ten: the scaled
// value p differs from the exact one by at most half a unit of its last place, below p x 2^-53,
// so where p is farther than p x 2^-50 (and a millionth) from a half, its nearest integer is the
// exact value's. False for values too large or small for one exact power, and near a half, where
// only the exact digits decide; doubles of few digits scale to whole numbers, far from any half.
bool RoundedDigitsByScaling(double value, int32_t precision, DecimalDigits* out) {
    const double magnitude = std::fabs(value);
    if (!(magnitude > 0.0) || !std::isfinite(value)) return false;
    // The magnitude lies in [2^e, 2^(e + 1)); floor(e log10(2)) is at most its decimal exponent
    // and at most one below it. (Subnormal magnitudes are far beyond one exact power of ten.)
    const int32_t binaryExponent =
        static_cast<int32_t>((std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
    const double estimate = binaryExponent * 0.30102999566398120;
    auto exponent = static_cast<int32_t>(estimate);
    if (estimate < exponent) --exponent;  // truncation went up for a negative estimate
    const double high = kExactPowersOfTen[precision] - 0.5;
    for (int32_t attempt = 0; attempt < 2; ++attempt, ++exponent) {
        const int32_t scale = precision - 1 - exponent;
        if (scale > kMaxExactPower || scale < -kMaxExactPower) return false;
        const double p = scale >= 0 ? magnitude * kExactPowersOfTen[scale]
                                    : magnitude / kExactPowersOfTen[-scale];
        const double nearHalf = std::max(1e-6, p * 0x1p-50);
        if (std::fabs(p - high) < nearHalf) return false;
        if (p > high) continue;                       // the exponent is one more
        const auto whole = static_cast<uint64_t>(p);  // p is positive: truncation is the floor
        const double fraction = p - static_cast<double>(whole);
        if (std::fabs(fraction - 0.5) < nearHalf) return false;
        const uint64_t rounded = whole + (fraction > 0.5 ? 1u : 0u);
        if (rounded < static_cast<uint64_t>(kExactPowersOfTen[precision - 1])) return false;
        PutWholeDigits(rounded, precision, out);
        out->negative = std::signbit(value);
        out->exponent = exponent;
        return true;
    }
    return false;
}

// The shortest digits that read back as the value in its own type, when they also are the value
// rounded to the precision: that holds when they are no more than the precision and half a unit
// of the type's last place is below half a unit of the precision's last digit (floats up to 6
// digits, doubles up to 15, normal numbers only). False for any other value.
bool RoundedDigitsFromShortest(double value, int32_t precision, DecimalDigits* out) {
    constexpr int32_t kFloatDigits = 6;
    char text[kWorkCapacity];
    std::to_chars_result written{};
    const auto narrowed = static_cast<float>(value);
    const double magnitude = std::fabs(value);
    if (precision <= kFloatDigits && static_cast<double>(narrowed) == value &&
        (magnitude >= std::numeric_limits<float>::min() || magnitude == 0.0)) {
        written =
            std::to_chars(text, text + kWorkCapacity, narrowed, std::chars_format::scientific);
    } else if (magnitude >= std::numeric_limits<double>::min() || magnitude == 0.0) {
        written = std::to_chars(text, text + kWorkCapacity, value, std::chars_format::scientific);
    } else {
        return false;
    }
    if (written.ec != std::errc()) return false;
    const char* p = text;
    out->negative = *p == '-';
    if (out->negative) ++p;
    out->count = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.') out->digits[out->count++] = *p;
    }
    if (out->count > precision) return false;
    ++p;
    const bool negativeExponent = *p == '-';
    int32_t exponent = 0;
    for (++p; p < written.ptr; ++p) exponent = exponent * 10 + (*p - '0');
    out->exponent = negativeExponent ? -exponent : exponent;
    return true;
}

// The value's digits rounded to the precision by the first short way that can tell them: a
// whole number, one scaling, the shortest digits. False when none can.
bool RoundedDigits(double value, int32_t precision, DecimalDigits* out) {
    constexpr int32_t kDoubleDigits = 15;
    if (precision < 2 || precision > kDoubleDigits || !std::isfinite(value)) return false;
    return IntegralDigits(value, precision, out) || RoundedDigitsByScaling(value, precision, out) ||
           RoundedDigitsFromShortest(value, precision, out);
}

// Appends the decimal digits of a non-negative number.
void PutNumber(wchar_t*& at, int32_t number) {
    wchar_t reversed[12];
    int32_t n = 0;
    do {
        reversed[n++] = static_cast<wchar_t>(L'0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (n > 0) *at++ = reversed[--n];
}

// What FormatGeneralWithPoint and trimFloatText make of the rounded digits, written in one pass:
// the style %g picks for the exponent, then the trimmed form of that text.
int32_t TrimmedFromDigits(wchar_t (&text)[kPrintedFloatCapacity], const DecimalDigits& d,
                          int32_t precision) {
    wchar_t* at = text;
    const auto digit = [&](int32_t i) {
        return i < d.count ? static_cast<wchar_t>(d.digits[i]) : L'0';
    };
    // The digits from first to the last one that is not a trailing zero, at least one.
    const auto putFraction = [&](int32_t first) {
        const int32_t last = std::max(first + 1, d.count);
        for (int32_t i = first; i < last; ++i) *at++ = digit(i);
    };
    if (d.negative) *at++ = L'-';
    const int32_t x = d.exponent;
    if (x < -4 || x >= precision) {
        *at++ = digit(0);
        *at++ = L'.';
        putFraction(1);
        *at++ = L'e';
        if (x < 0) *at++ = L'-';
        PutNumber(at, x < 0 ? -x : x);
    } else if (x == precision - 1) {
        // "%#g" ends such an integer at its point, which the trimmed form turns into an exponent
        // keeping every digit.
        *at++ = digit(0);
        *at++ = L'.';
        for (int32_t i = 1; i < precision; ++i) *at++ = digit(i);
        *at++ = L'e';
        PutNumber(at, x);
    } else if (x >= 0) {
        for (int32_t i = 0; i <= x; ++i) *at++ = digit(i);
        *at++ = L'.';
        putFraction(x + 1);
    } else {
        *at++ = L'0';
        *at++ = L'.';
        for (int32_t i = x + 1; i < 0; ++i) *at++ = L'0';
        putFraction(0);
    }
    *at = 0;
    return static_cast<int32_t>(at - text);
}

}  // namespace

int32_t PrintedFloatText(wchar_t (&text)[kPrintedFloatCapacity], double value, int32_t precision) {
    DecimalDigits digits;
    if (RoundedDigits(value, precision, &digits)) {
        return TrimmedFromDigits(text, digits, precision);
    }
    return PrintedFloatTextByFormatting(text, value, precision);
}

int32_t PrintedFloatTextByFormatting(wchar_t (&text)[kPrintedFloatCapacity], double value,
                                     int32_t precision) {
    char formatted[kWorkCapacity];
    const int32_t n = FormatGeneralWithPoint(formatted, value, precision);
    wchar_t wide[kWorkCapacity];
    for (int32_t i = 0; i <= n; ++i) wide[i] = static_cast<unsigned char>(formatted[i]);
    int32_t length = 0;
    trimFloatText(text, kPrintedFloatCapacity, &length, wide);
    return length;
}

Result WcsFromFloat(wchar_t* destination, int32_t capacity, float value) {
    wchar_t trimmed[kPrintedFloatCapacity];
    const int32_t length = PrintedFloatText(trimmed, value, 6);
    if (capacity < length + 1) return 1;
    std::memcpy(destination, trimmed, static_cast<size_t>(length + 1) * sizeof(wchar_t));
    return Ok;
}
