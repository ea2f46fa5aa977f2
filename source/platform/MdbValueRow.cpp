// MdbValueRow: the literals of one row of values, parsed and bound as statement parameters.
#include "platform/MdbValueRow.h"

#include <sqlext.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "values/TextUtilities.h"

namespace {

// Text columns of the export databases hold up to 255 characters; longer values go to memo
// columns, which drivers take as long data.
constexpr size_t kShortTextLimit = 255;
// A real number goes to the driver with its full double precision.
constexpr SQLULEN kRealDigits = 15;
// Kept in lower case, because IsNullAt lowers only the characters of the line before it compares.
constexpr std::wstring_view kNull = L"null";

// A line feed is not among the blanks, so one that stands outside a literal makes parse refuse the
// row.
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r';
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

bool IsWordCharacter(wchar_t c) {
    return IsDigit(c) || c == L'_' || isAsciiLetter(c);
}

void SkipBlanks(std::wstring_view line, size_t* at) {
    while (*at < line.size() && IsBlank(line[*at])) ++*at;
}

size_t SkipDigits(std::wstring_view line, size_t at) {
    while (at < line.size() && IsDigit(line[at])) ++at;
    return at;
}

// Needs at <= line.size(), or the unsigned subtraction wraps. The word must also end there: in
// "NULLS" the four letters match, but the S after them is a word character, so it is not taken as
// NULL.
bool IsNullAt(std::wstring_view line, size_t at) {
    if (line.size() - at < kNull.size()) return false;
    for (size_t i = 0; i < kNull.size(); ++i) {
        if (asciiToLower(line[at + i]) != kNull[i]) return false;
    }
    const size_t end = at + kNull.size();
    return end == line.size() || !IsWordCharacter(line[end]);
}

}  // namespace

Result MdbValueRow::parse(std::wstring_view line) {
    values_.clear();
    parenthesised_ = false;
    size_t at = 0;
    SkipBlanks(line, &at);
    if (at < line.size() && line[at] == L'(') {
        parenthesised_ = true;
        ++at;
    }
    bool parsed = true;
    // Each turn takes one value and goes on only after a comma. A comma therefore promises another
    // value: in "(1, )" the second turn finds the parenthesis, which starts no value, and the row
    // is refused.
    for (;;) {
        SkipBlanks(line, &at);
        if (!parseValue(line, &at)) {
            parsed = false;
            break;
        }
        SkipBlanks(line, &at);
        if (at == line.size() || line[at] != L',') break;
        ++at;
    }
    if (parsed && parenthesised_) {
        parsed = at < line.size() && line[at] == L')';
        // This steps on even when the parenthesis is missing, and may then leave the index one
        // past the end. That does no harm: SkipBlanks compares with < and parsed is already false.
        ++at;
        SkipBlanks(line, &at);
    }
    // Anything left over refuses the whole row. "(1), (2)" stops at the comma after the first
    // list, and "1, 'x')" at a parenthesis that was never opened. The values already taken are
    // dropped, so no partial row can be bound.
    if (!parsed || at != line.size()) {
        values_.clear();
        return 1;
    }
    return Ok;
}

std::wstring MdbValueRow::placeholders() const {
    std::wstring text = parenthesised_ ? L"(" : L"";
    for (size_t i = 0; i < values_.size(); ++i) text += i == 0 ? L"?" : L", ?";
    if (parenthesised_) text += L")";
    return text;
}

bool MdbValueRow::parseValue(std::wstring_view line, size_t* at) {
    // Reached with an empty line or after a comma that ends the line; it also guards the read of
    // line[*at] below.
    if (*at == line.size()) return false;
    const wchar_t first = line[*at];
    if (first == L'\'' || first == L'"') return parseText(line, at);
    if (IsNullAt(line, *at)) {
        Value value;
        // The kind keeps its default, Null. The text is set all the same, because bind treats Null
        // and Text alike and subtracts one from the text's size, which would wrap for a size of
        // zero.
        value.text = SqlWcsFromWcs(L"");
        value.indicator = SQL_NULL_DATA;
        values_.push_back(std::move(value));
        *at += kNull.size();
        return true;
    }
    return parseNumber(line, at);
}

// Only the quote that opened the literal can close it; the other kind is an ordinary character.
// *at is moved only on success.
bool MdbValueRow::parseText(std::wstring_view line, size_t* at) {
    const wchar_t quote = line[*at];
    std::wstring text;
    for (size_t i = *at + 1; i < line.size(); ++i) {
        if (line[i] != quote) {
            text += line[i];
            continue;
        }
        // Two quotes in a row give one and the scan goes on: 'It''s' becomes It's. In '' the
        // second quote has no third behind it, so it closes an empty text.
        if (i + 1 < line.size() && line[i + 1] == quote) {
            text += quote;
            ++i;
            continue;
        }
        Value value;
        value.kind = Kind::Text;
        value.text = SqlWcsFromWcs(text);
        // ODBC counts the length of wide text in bytes, without the terminator.
        value.indicator = static_cast<SQLLEN>(text.size() * sizeof(SQLWCHAR));
        values_.push_back(std::move(value));
        *at = i + 1;
        return true;
    }
    return false;  // no closing quote
}

// [+-] digits [. digits] [e [+-] digits], or the same with the digits only after the point.
bool MdbValueRow::parseNumber(std::wstring_view line, size_t* at) {
    const size_t start = *at;
    size_t end = start;
    if (end < line.size() && (line[end] == L'+' || line[end] == L'-')) ++end;
    const size_t wholeEnd = SkipDigits(line, end);
    size_t digits = wholeEnd - end;
    end = wholeEnd;
    bool integral = true;
    if (end < line.size() && line[end] == L'.') {
        const size_t fractionEnd = SkipDigits(line, end + 1);
        // The point itself is not counted: ".5" gives 2 - 0 - 1 = 1 digit, and "7." adds none to
        // the one it has.
        digits += fractionEnd - end - 1;
        end = fractionEnd;
        integral = false;
    }
    // Turns away "-" and "." as well as bare words such as Show, which reach this method because
    // they are neither quoted nor NULL.
    if (digits == 0) return false;
    if (end < line.size() && (line[end] == L'e' || line[end] == L'E')) {
        size_t exponent = end + 1;
        if (exponent < line.size() && (line[exponent] == L'+' || line[exponent] == L'-')) {
            ++exponent;
        }
        const size_t exponentEnd = SkipDigits(line, exponent);
        if (exponentEnd == exponent) return false;
        end = exponentEnd;
        // An exponent makes the number real even when its value is whole, so 1e2 is bound as a
        // double.
        integral = false;
    }
    // The token is ASCII; from_chars takes no leading '+'.
    std::string token;
    for (size_t i = start; i < end; ++i) token += static_cast<char>(line[i]);
    if (token[0] == '+') token.erase(0, 1);
    const char* first = token.data();
    const char* last = token.data() + token.size();
    Value value;
    int64_t whole = 0;
    // Whole numbers outside SQLINTEGER's range become reals instead of failing: 99999999999 fits
    // int64_t but not the range, and a number too long for int64_t makes from_chars report an
    // error. Both go to the else branch.
    if (integral && std::from_chars(first, last, whole).ec == std::errc() &&
        whole >= std::numeric_limits<SQLINTEGER>::min() &&
        whole <= std::numeric_limits<SQLINTEGER>::max()) {
        value.kind = Kind::Integer;
        value.integer = static_cast<SQLINTEGER>(whole);
    } else {
        const auto parsed = std::from_chars(first, last, value.real);
        // A value beyond a double's range, such as 1e999, is refused and not bound as infinity.
        if (parsed.ec != std::errc() || parsed.ptr != last || !std::isfinite(value.real)) {
            return false;
        }
        value.kind = Kind::Real;
    }
    values_.push_back(std::move(value));
    *at = end;
    return true;
}

// The driver receives addresses inside values_, not copies, so the row must not be parsed again
// between this call and the execution.
Result MdbValueRow::bind(SQLHSTMT statement) {
    for (size_t i = 0; i < values_.size(); ++i) {
        Value& value = values_[i];
        // ODBC numbers parameters from 1, the vector from 0.
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN bound = SQL_ERROR;
        switch (value.kind) {
            case Kind::Integer:
                bound = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SLONG,
                                         SQL_INTEGER, 0, 0, &value.integer, 0, &value.indicator);
                break;
            case Kind::Real:
                bound =
                    SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE,
                                     kRealDigits, 0, &value.real, 0, &value.indicator);
                break;
            case Kind::Text:
            case Kind::Null: {
                // The size includes the terminator, the length does not. A text of 255 goes as
                // SQL_WVARCHAR, one of 256 as SQL_WLONGVARCHAR.
                const size_t length = value.text.size() - 1;
                const SQLSMALLINT type = length > kShortTextLimit ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
                // The column size is at least 1, since an empty text or NULL has length 0 and ODBC
                // drivers may reject a size of 0. The buffer length is in bytes and includes the
                // terminator.
                bound = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_WCHAR, type,
                                         std::max<SQLULEN>(length, 1), 0, value.text.data(),
                                         static_cast<SQLLEN>(value.text.size() * sizeof(SQLWCHAR)),
                                         &value.indicator);
                break;
            }
        }
        // Stops at the first failure; the parameters bound before it stay bound on the statement.
        if (isOdbcFailure(bound)) return 1;
    }
    return Ok;
}
