// UvalLexer: tokens are recognised in place; only string literals are copied (into one reused
// scratch buffer) and a number's text into a small local buffer for the conversion.
#include "values/UvalLexer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <string_view>
#include <system_error>

#include "values/GrowBuffer.h"
#include "values/SymbolTable.h"
#include "values/Utf8Checks.h"
#include "values/UvalReader.h"

namespace {

constexpr wchar_t kInvalidString[] =
    L"Invalid String.  Only printable characters and \\n, \\t, \\\\ and \\\" allowed inside "
    L"quotes.\n";
constexpr wchar_t kBackslashOutsideString[] =
    L"Backslash can only be used inside strings to quote characters: \\n, \\t, \\\\ and \\\".\n";
constexpr wchar_t kUnprintable[] =
    L"Encountered unprintable ASCII character other than tab or newline.\n";
constexpr wchar_t kLoneNumberSign[] = L"The # character must be followed by open parenthesis.\n";
constexpr wchar_t kNotOutsideString[] = L"Character not allowed outside of a string.\n";
constexpr wchar_t kInvalidSequence[] = L"Invalid character sequence.\n";

// The largest magnitude that still rounds to a finite float: FLT_MAX plus half its last unit.
constexpr double kFloatOverflowThreshold = 0x1.ffffffp+127;

bool IsBlank(wchar_t c) {
    return c == L'\t' || c == L'\n' || c == L' ';
}
bool IsDecimal(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
int32_t HexDigitValue(wchar_t c) {
    if (IsDecimal(c)) return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// The control character "\u" and the four hex digits at digits name; 0 for anything else.
wchar_t EscapedControlChar(const wchar_t* digits) {
    int32_t value = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t digit = HexDigitValue(digits[i]);  // -1 at the NUL, so no read past it
        if (digit < 0) return 0;
        value = value * 16 + digit;
    }
    return isEscapedControlChar(static_cast<wchar_t>(value)) ? static_cast<wchar_t>(value) : 0;
}

// Printable at p, where base is the start of the token, string or comment that holds it: a
// multi-byte sequence never straddles that start, so the look-back needs nothing before it.
bool IsPrintableAt(const wchar_t* base, const wchar_t* p) {
    const wchar_t c = *p;
    if (c >= 32 && c < 127) return true;
    return isPrintableUtf8WcsChar(base, static_cast<int32_t>(p - base));
}

// ASCII characters that may stand in a symbol: printable, no special character. The symbol scan
// steps over runs of them without the per-character tests.
constexpr std::array<bool, 128> kSymbolCharacters = [] {
    std::array<bool, 128> table{};
    for (int32_t c = 33; c < 127; ++c) table[static_cast<size_t>(c)] = true;
    for (const char c : std::string_view("\"\\`@#$'(),.;[]{}")) {
        table[static_cast<size_t>(c)] = false;
    }
    return table;
}();

bool IsAsciiSymbolCharacter(wchar_t c) {
    return c >= 0 && c < 128 && kSymbolCharacters[static_cast<size_t>(c)];
}

// Numbers begin with a digit, a '-' or a point; anything else skips the number scans.
bool MayStartNumber(wchar_t c) {
    return IsDecimal(c) || c == L'-' || c == L'.';
}

// The process-wide buffer string literals are assembled in; it keeps its grown capacity.
GrowBuffer& StringScratch() {
    static GrowBuffer scratch;
    return scratch;
}

// The int form at s: an optional '-', then "0x" and hex digits or decimal digits, accumulated in
// wrapping 32-bit arithmetic. Gives the end, or null when the form does not match.
const wchar_t* ScanInt(const wchar_t* s, int32_t* value) {
    const wchar_t* p = s;
    const bool negative = *p == L'-';
    if (negative) ++p;
    uint32_t accumulated = 0;
    const wchar_t* digits = nullptr;
    if (p[0] == L'0' && p[1] == L'x') {
        digits = p += 2;
        for (int32_t d = HexDigitValue(*p); d >= 0; d = HexDigitValue(*++p)) {
            accumulated = accumulated * 16u + static_cast<uint32_t>(d);
        }
    } else {
        for (digits = p; IsDecimal(*p); ++p) {
            accumulated = accumulated * 10u + static_cast<uint32_t>(*p - L'0');
        }
    }
    if (p == digits || !isTokenEnd(p)) return nullptr;
    *value = static_cast<int32_t>(negative ? 0u - accumulated : accumulated);
    return p;
}

// The float text at s: an optional '-', digits, a point, digits (at least one digit on either
// side of the point) and an optional exponent. Gives its end (before any suffix), or null.
const wchar_t* ScanFloatText(const wchar_t* s) {
    const wchar_t* p = s;
    if (*p == L'-') ++p;
    const wchar_t* integerDigits = p;
    while (IsDecimal(*p)) ++p;
    if (*p != L'.') return nullptr;
    const bool hasIntegerDigits = p != integerDigits;
    const wchar_t* fractionDigits = ++p;
    while (IsDecimal(*p)) ++p;
    if (!hasIntegerDigits && p == fractionDigits) return nullptr;
    if (*p == L'e' || *p == L'E') {
        const wchar_t* q = p + 1;
        if (*q == L'+' || *q == L'-') ++q;
        if (IsDecimal(*q)) {
            while (IsDecimal(*q)) ++q;
            p = q;
        }
    }
    return p;
}

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The most significant digits a plain decimal keeps in its 64-bit mantissa.
constexpr int32_t kMaxPlainDigits = 18;

// mantissa x 10^-fractionDigits when the mantissa is an integer of at most 53 bits and the power
// of ten one a double holds exactly: one quotient of two exact doubles is then the correctly
// rounded value, which is what the general conversion gives. False for any other.
bool ExactDecimal(uint64_t mantissa, int32_t fractionDigits, bool negative, double* value) {
    constexpr uint64_t kExactIntegers = uint64_t{1} << 53;
    if (mantissa > kExactIntegers ||
        fractionDigits >= static_cast<int32_t>(kExactPowersOfTen.size())) {
        return false;
    }
    const double quotient =
        static_cast<double>(mantissa) / kExactPowersOfTen[static_cast<size_t>(fractionDigits)];
    *value = negative ? -quotient : quotient;
    return true;
}

// Converts a scanned float text. A text longer than the work buffer and a value that is not
// finite are refused: an infinity would print as no number at all and change the file.
bool ConvertFloatText(const wchar_t* s, const wchar_t* e, double* value) {
    const auto length = e - s;
    if (length > kMaxNumberLength) return false;
    char text[kMaxNumberLength];
    for (ptrdiff_t i = 0; i < length; ++i) text[i] = static_cast<char>(s[i]);
    double converted = 0.0;
    const auto [ptr, ec] = std::from_chars(text, text + length, converted);
    if (ptr != text + length) return false;
    if (ec == std::errc::result_out_of_range) {
        // A mantissa of at most 126 digits overflows only with a positive exponent and
        // underflows only with a negative one; an underflow reads as zero, as the C library's.
        const wchar_t* exponent = s;
        while (exponent < e && *exponent != L'e' && *exponent != L'E') ++exponent;
        if (exponent + 1 >= e || exponent[1] != L'-') return false;
        converted = *s == L'-' ? -0.0 : 0.0;
    } else if (ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(converted)) return false;
    *value = converted;
    return true;
}

// The float form at s (no suffix allowed); gives its end, or null.
const wchar_t* ScanFloat(const wchar_t* s, float* value) {
    const wchar_t* e = ScanFloatText(s);
    double converted = 0.0;
    if (e == nullptr || !isTokenEnd(e) || !ConvertFloatText(s, e, &converted)) return nullptr;
    if (std::fabs(converted) >= kFloatOverflowThreshold) return nullptr;
    *value = static_cast<float>(converted);
    return e;
}

// The double form at s: the float text and a 'd' or 'D'; gives the end after the suffix, or null.
const wchar_t* ScanDouble(const wchar_t* s, double* value) {
    const wchar_t* e = ScanFloatText(s);
    if (e == nullptr || (*e != L'd' && *e != L'D') || !isTokenEnd(e + 1)) return nullptr;
    if (!ConvertFloatText(s, e, value)) return nullptr;
    return e + 1;
}

// "true" or "false" followed by a token end.
const wchar_t* ScanBool(const wchar_t* s, bool* value) {
    if (*s != L't' && *s != L'f') return nullptr;  // most atoms are names
    for (const bool candidate : {true, false}) {
        const wchar_t* word = candidate ? L"true" : L"false";
        const wchar_t* p = s;
        while (*word != 0 && *p == *word) ++p, ++word;
        if (*word == 0 && isTokenEnd(p)) {
            *value = candidate;
            return p;
        }
    }
    return nullptr;
}

// The message for a token that matched no form, by its first character.
const wchar_t* UnreadableTokenMessage(const wchar_t* s) {
    if (*s == L'\\') return kBackslashOutsideString;
    if (!IsPrintableAt(s, s)) return kUnprintable;
    switch (*s) {
        case L'#':
            return kLoneNumberSign;
        case L'\'':
        case L',':
        case L'.':
        case L'[':
        case L']':
        case L'$':
        case L'@':
        case L'`':
            return kNotOutsideString;
        default:
            return kInvalidSequence;
    }
}

}  // namespace

bool isSpecialChar(wchar_t character) {
    switch (character) {
        case L'"':
        case L'\\':
        case L'`':
        case L'@':
        case L'#':
        case L'$':
        case L'\'':
        case L'(':
        case L')':
        case L',':
        case L'.':
        case L';':
        case L'[':
        case L']':
        case L'{':
        case L'}':
            return true;
        default:
            return false;
    }
}

const wchar_t* skipBlanksAndComments(const wchar_t* position) {
    const wchar_t* p = position;
    for (;;) {
        while (IsBlank(*p)) ++p;
        if (*p != L';') return p;
        const wchar_t* comment = ++p;
        while (*p != L'\n' && *p != 0) {
            if (*p != L'\t' && !IsPrintableAt(comment, p)) return p;
            ++p;
        }
    }
}

UvalToken UvalLexer::readToken(const wchar_t* position) {
    // Most tokens follow one blank, or none.
    const wchar_t* s = position;
    if (*s == L' ') ++s;
    if (IsBlank(*s) || *s == L';') s = skipBlanksAndComments(s);
    end_ = s;
    switch (*s) {
        case L'(':
            end_ = s + 1;
            return TokenOpen;
        case L')':
            end_ = s + 1;
            return TokenClose;
        case 0:
            return TokenEnd;
        case L'"':
            if (readStringLiteral(s)) return TokenString;
            report(kInvalidString, s);
            return TokenError;
        case L'#':
            if (s[1] == L'(') {
                end_ = s + 2;
                return TokenVectorOpen;
            }
            break;
        default:
            break;
    }
    return readAtom(s);
}

UvalToken UvalLexer::readAtom(const wchar_t* s) {
    if (MayStartNumber(*s)) {
        const UvalToken number = readNumber(s);
        if (number != TokenError) return number;
    }
    bool boolValue = false;
    if (const wchar_t* e = ScanBool(s, &boolValue)) {
        value_ = Uval::initBool(boolValue);
        end_ = e;
        return TokenBool;
    }
    if (readSymbol(s)) return TokenSymbol;
    end_ = s;
    report(UnreadableTokenMessage(s), s);
    return TokenError;
}

// The forms most texts hold, read in one pass: an optional '-' and decimal digits, for an int,
// then a point and decimal digits for a float, and a 'd' or 'D' for a double, then a token end.
// The int wraps as ScanInt's does; a float of at most 18 significant digits converts exactly
// (ExactDecimal). TokenError, nothing changed, for anything else, which the general scans read.
UvalToken UvalLexer::readPlainNumber(const wchar_t* s) {
    const wchar_t* p = s;
    const bool negative = *p == L'-';
    if (negative) ++p;
    const wchar_t* integerDigits = p;
    uint32_t wrapped = 0;
    uint64_t mantissa = 0;
    int32_t significant = 0;
    for (; IsDecimal(*p); ++p) {
        const auto digit = static_cast<uint32_t>(*p - L'0');
        wrapped = wrapped * 10u + digit;
        mantissa = mantissa * 10u + digit;  // wraps too past 19 digits, which are refused below
        if (mantissa != 0) ++significant;
    }
    if (p == integerDigits) return TokenError;
    if (isTokenEnd(p)) {
        value_.setIntPayload(static_cast<int32_t>(negative ? 0u - wrapped : wrapped));
        end_ = p;
        return TokenInt;
    }
    if (*p != L'.') return TokenError;
    const wchar_t* fractionDigits = ++p;
    for (; IsDecimal(*p); ++p) {
        mantissa = mantissa * 10u + static_cast<uint64_t>(*p - L'0');
        if (mantissa != 0) ++significant;
    }
    const auto fractionLength = static_cast<int32_t>(p - fractionDigits);
    double value = 0.0;
    if (fractionLength == 0 || significant > kMaxPlainDigits || p - s > kMaxNumberLength ||
        !ExactDecimal(mantissa, fractionLength, negative, &value)) {
        return TokenError;
    }
    if (*p == L'd' || *p == L'D') {
        if (!isTokenEnd(p + 1)) return TokenError;
        value_ = Uval::initDouble(value);
        end_ = p + 1;
        return TokenDouble;
    }
    if (!isTokenEnd(p)) return TokenError;
    // At most 18 digits before the point: far below the largest float.
    value_.setFloatPayload(static_cast<float>(value));
    end_ = p;
    return TokenFloat;
}

// The int, float and double forms in that order; TokenError, nothing reported, when none fits.
UvalToken UvalLexer::readNumber(const wchar_t* s) {
    if (const UvalToken plain = readPlainNumber(s); plain != TokenError) return plain;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    double doubleValue = 0.0;
    if (const wchar_t* e = ScanInt(s, &intValue)) {
        value_.setIntPayload(intValue);
        end_ = e;
        return TokenInt;
    }
    if (const wchar_t* e = ScanFloat(s, &floatValue)) {
        value_.setFloatPayload(floatValue);
        end_ = e;
        return TokenFloat;
    }
    if (const wchar_t* e = ScanDouble(s, &doubleValue)) {
        value_ = Uval::initDouble(doubleValue);
        end_ = e;
        return TokenDouble;
    }
    return TokenError;
}

bool UvalLexer::readSymbol(const wchar_t* s) {
    if (IsDecimal(*s)) return false;
    const wchar_t* p = s;
    // Symbol characters are never token ends, so runs of them need no other test.
    for (;;) {
        while (IsAsciiSymbolCharacter(*p)) ++p;
        if (isTokenEnd(p)) break;
        if (isSpecialChar(*p) || !IsPrintableAt(s, p)) return false;
        ++p;
    }
    const auto length = p - s;
    if (length == 0 || (*s == L'-' && length > 1)) return false;
    value_ = Uval::initSymbol(table_->internExact(s, static_cast<int32_t>(length)));
    end_ = p;
    return true;
}

// A literal without escapes is interned straight from the text; the first backslash moves the
// characters so far into the scratch buffer, where the rest is assembled.
bool UvalLexer::readStringLiteral(const wchar_t* quote) {
    const wchar_t* p = quote + 1;
    while (*p != L'"' && *p != L'\\') {
        if (*p == 0 || !IsPrintableAt(quote, p)) return false;
        ++p;
    }
    if (*p == L'"') {
        value_.setStringSymbol(table_->internExact(quote + 1, static_cast<int32_t>(p - quote - 1)));
        end_ = p + 1;
        return true;
    }
    GrowBuffer& scratch = StringScratch();
    auto length = static_cast<int32_t>(p - quote - 1);
    scratch.reserve(length + 2);
    std::wmemcpy(scratch.text(), quote + 1, static_cast<size_t>(length));
    while (*p != L'"') {
        wchar_t c = *p;
        if (c == L'\\') {
            switch (p[1]) {
                case L'"':
                case L'\\':
                    c = p[1];
                    break;
                case L'n':
                    c = L'\n';
                    break;
                case L't':
                    c = L'\t';
                    break;
                case L'u':
                    c = EscapedControlChar(p + 2);
                    if (c == 0) return false;
                    p += 4;
                    break;
                case L'\n':
                    p += 2;
                    continue;  // a continued line
                default:
                    return false;
            }
            p += 2;
        } else {
            if (c == 0 || !IsPrintableAt(quote, p)) return false;
            ++p;
        }
        if (length + 2 > scratch.capacity()) scratch.reserve(2 * scratch.capacity());
        scratch.text()[length++] = c;
    }
    value_.setStringSymbol(table_->internExact(scratch.text(), length));
    end_ = p + 1;
    return true;
}

void UvalLexer::report(const wchar_t* message, const wchar_t* position) {
    if (reporter_ != nullptr) reporter_->reportError(message, position);
}

namespace {

template <class Value, class Scan>
Result NumberFromWcs(const wchar_t* text, Value* value, Scan scan) {
    Value scanned{};
    if (text == nullptr || scan(text, &scanned) == nullptr) return 1;
    *value = scanned;
    return Ok;
}

}  // namespace

Result IntFromWcs(const wchar_t* text, int32_t* value) {
    return NumberFromWcs(text, value, ScanInt);
}

Result FloatFromWcs(const wchar_t* text, float* value) {
    return NumberFromWcs(text, value, ScanFloat);
}

Result DoubleFromWcs(const wchar_t* text, double* value) {
    return NumberFromWcs(text, value, ScanDouble);
}
