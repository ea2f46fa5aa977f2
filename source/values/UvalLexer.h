// UvalLexer: splits S-expression text into tokens (parentheses, atoms, the end of the text) and
// reads the single numbers that other parts take from text. The number forms are scanned here,
// not by the C library, so that every platform and locale reads "0001", "5.0 " and "0.5d" the
// same way and refuses "5.0x".
#pragma once

#include <cstdint>

#include "maths/Common.h"
#include "values/Uval.h"

class SymbolTable;
class UvalReader;

enum UvalToken : int32_t {
    TokenError = 0,       // nothing valid starts here (reported when a reporter is set)
    TokenSymbol = 1,      // a name; value kind 6
    TokenVectorOpen = 2,  // "#("
    TokenOpen = 3,
    TokenClose = 4,
    TokenString = 5,  // value kind 12
    TokenInt = 6,     // value kind 3
    TokenFloat = 7,   // value kind 4
    TokenDouble = 8,  // value kind 5
    TokenBool = 9,    // value kind 8
    TokenEnd = 10,    // the NUL that ends the text
};

// The longest number text converted; a longer one is no number (it is refused, not cut).
inline constexpr int32_t kMaxNumberLength = 126;

// Blank, NUL, double quote, parentheses, semicolon, or '#' directly before '('. Inline: the
// lexer asks it after every name and number.
inline bool isTokenEnd(const wchar_t* position) {
    switch (*position) {
        case 0:
        case L'\t':
        case L'\n':
        case L' ':
        case L'"':
        case L'(':
        case L')':
        case L';':
            return true;
        case L'#':
            return position[1] == L'(';
        default:
            return false;
    }
}

// Characters that never occur in a symbol.
bool isSpecialChar(wchar_t character);
// The control characters that stand inside quotes only as "\u" and four hex digits (the form
// JSON gives them too): 0x01 to 0x1F but tab and line feed, which are written \t and \n, and DEL.
constexpr bool isEscapedControlChar(wchar_t c) {
    return (c > 0 && c < 0x20 && c != L'\t' && c != L'\n') || c == 0x7F;
}

class UvalLexer {
public:
    // Names and strings are interned in the table; errors go to the reporter, or nowhere when
    // it is null (a silent look-ahead).
    UvalLexer(SymbolTable* table, UvalReader* reporter) : table_(table), reporter_(reporter) {}
    UvalLexer(const UvalLexer&) = delete;
    UvalLexer& operator=(const UvalLexer&) = delete;

    // Skips blanks and comments from the position and reads one token; end() is then just after
    // it (at its start for an error or the end of the text) and, for an atom, tokenValue() holds
    // its value.
    UvalToken readToken(const wchar_t* position);
    [[nodiscard]] const wchar_t* end() const { return end_; }
    [[nodiscard]] const Uval& tokenValue() const { return value_; }

private:
    UvalToken readAtom(const wchar_t* start);
    UvalToken readNumber(const wchar_t* start);
    UvalToken readPlainNumber(const wchar_t* start);
    bool readStringLiteral(const wchar_t* quote);
    bool readSymbol(const wchar_t* start);
    void report(const wchar_t* message, const wchar_t* position);

    SymbolTable* table_;
    UvalReader* reporter_;
    const wchar_t* end_ = nullptr;
    Uval value_;
};

// Tabs, LFs, blanks and ';' comments skipped; a comment ends at an LF or the NUL, and at a
// character that is neither printable nor a tab, whose position is given.
const wchar_t* skipBlanksAndComments(const wchar_t* position);

// A single number at the start of the text, followed by a token end; 0 and the value, or 1.
// The int form takes decimal or "0x" hex digits in wrapping 32-bit arithmetic; the float form
// needs a point and no suffix; the double form needs a point and the suffix 'd' or 'D'.
Result IntFromWcs(const wchar_t* text, int32_t* value);
Result FloatFromWcs(const wchar_t* text, float* value);
Result DoubleFromWcs(const wchar_t* text, double* value);
