// UvalReader: reads the first value of an S-expression text (a Utf8Wcs) into a Uval: atoms,
// "#(x y z)" vectors and nested lists, interning every name and string in a SymbolTable. A
// failed read records a message and a numbered excerpt of the text around the error, which
// Uval::readFromWcsIn hands to the process-wide parse-error state (ParseError.h).
#pragma once

#include <cstdint>
#include <vector>

#include "maths/Common.h"
#include "values/GrowBuffer.h"
#include "values/Uval.h"

class SymbolTable;

// Lists and vectors nested deeper than this are refused with a parse error: far deeper than any
// show or definition, and shallow enough that printing and comparing such a tree stays safe.
inline constexpr int32_t kMaxReadNestingDepth = 10000;

class UvalReader {
public:
    // The text start is where the error excerpt is taken from.
    UvalReader(SymbolTable* table, const wchar_t* textStart);
    UvalReader(const UvalReader&) = delete;
    UvalReader& operator=(const UvalReader&) = delete;

    // Reads one value from the position; 0, or 1 after reporting an error. Blanks and comments
    // up to the end of the text read as the end-of-input value. Nothing read stays allocated
    // after a failure (names and strings stay interned: tables never release them).
    Result readValue(const wchar_t* position);
    // The value read (kind 0 after a failure); a list's elements now belong to the caller.
    void copyResult(Uval* destination) const { *destination = result_; }
    [[nodiscard]] const wchar_t* end() const { return end_; }

    // Records the message and builds the excerpt: up to six numbered lines around the position,
    // the error line marked with '*' and "[ERROR]" before the character at the position.
    void reportError(const wchar_t* message, const wchar_t* position);
    [[nodiscard]] bool hasError() const { return hasError_; }
    [[nodiscard]] const wchar_t* errorMessage() const { return errorMessage_; }
    [[nodiscard]] const wchar_t* errorExcerpt() const { return excerpt_.text(); }
    [[nodiscard]] int32_t errorLine() const { return errorLine_; }

private:
    struct VectorElement {
        bool isFloat;
        int32_t intValue;
        float floatValue;
    };
    // A list or vector whose closing parenthesis has not been read yet.
    struct OpenForm {
        Uval* head = nullptr;  // list elements read so far
        Uval* tail = nullptr;
        const wchar_t* vectorStart = nullptr;  // just after "#(", null for a list
        int32_t count = 0;                     // vector elements read so far
        VectorElement elements[3] = {};
        [[nodiscard]] bool isVector() const { return vectorStart != nullptr; }
        [[nodiscard]] Uval vectorValue() const;
    };
    enum class Step { More, Done, Failed };

    Step deliver(const Uval& value, const wchar_t* end);
    Step open(const wchar_t* openParenthesis, const wchar_t* vectorStart);
    Step closeVector(const wchar_t* position, const wchar_t** after);
    Step fail(const wchar_t* message, const wchar_t* reportAt, const wchar_t* end);
    Step failReported(const wchar_t* end);

    SymbolTable* table_;
    const wchar_t* textStart_;
    const wchar_t* errorMessage_ = nullptr;
    int32_t errorLine_ = -1;
    GrowBuffer excerpt_;
    bool hasError_ = false;
    const wchar_t* end_ = nullptr;
    Uval result_;
    std::vector<OpenForm> open_;
};

// The list the text reads as: its element chain (null for an empty list) goes to the tree, which
// the caller frees with Uval::freeChain, and 0 is returned. Any other value or a failed read
// gives 1 and leaves the tree unchanged.
Result readTree(Uval** tree, const wchar_t* text);
// The same, also giving where reading stopped.
Result readTreePrefix(Uval** tree, const wchar_t* text, const wchar_t** end);
// The chain readTree gives, or null (or the fallback) when the text does not read as a list.
Uval* NewTreeFromWcs(const wchar_t* text);
Uval* NewTreeFromWcsOr(const wchar_t* text, Uval* fallback);
