// UvalPrinter: writes a Uval as S-expression text (the form the reader reads back) into a wide
// buffer of fixed capacity, on one line or with nested lists indented on lines of their own. A
// process-wide switch turns the output into JSON-compatible text for the page. The context mode
// prints up to six numbered lines of a tree around one of its nodes (the focus), marking its
// line, to show where in a definition an error lies.
#pragma once

#include <cstddef>
#include <cstdint>

#include "maths/Common.h"

class Uval;

class UvalPrinter {
public:
    // The layout states; printing writes text only in PrintPlain, PrintLineBody and
    // PrintFollowingLines.
    enum State : int32_t {
        PrintPlain = 1,
        PrintSeekFocus = 2,       // context mode before the focus: remember list openings
        PrintLineStart = 3,       // one remembered line, before its list opens
        PrintLineBody = 4,        // one remembered line: atoms only, a nested list halts
        PrintAfterFocus = 5,      // after the focus line, until the next list opens
        PrintFollowingLines = 6,  // one numbered line per list opening
    };

    // Off at start; the code that prints for the page switches jsonCompatible on around one
    // print.
    static inline bool jsonCompatible = false;
    static inline bool printIntsAsHex = false;

    // Plain printing on one line.
    UvalPrinter() = default;
    UvalPrinter(const UvalPrinter&) = delete;
    UvalPrinter& operator=(const UvalPrinter&) = delete;
    // Plain printing, nested lists on lines of their own when multiLine is set.
    static UvalPrinter UvalPrinterWithFlag(bool multiLine);
    // Context mode around the focus node.
    static UvalPrinter UvalPrinterFromMode(const Uval* focus);

    // Prints the value (not its siblings) into the buffer, NUL-terminated also when cut short.
    // 0, or 1 when the text did not fit or the value holds a nil or end-of-input node (which a
    // context print leaves out).
    Result print(wchar_t* buffer, int32_t capacity, const Uval& value);
    void printNode(const Uval& value);

    // Characters written by the last print, the NUL not counted.
    [[nodiscard]] int32_t written() const { return static_cast<int32_t>(out_ - start_); }
    // Whether the last print failed because the value cannot be printed at all (a nil or
    // end-of-input node): a larger buffer would not help, so growing callers must stop.
    [[nodiscard]] bool unprintable() const { return unprintable_; }
    // The focus line (0-based) of the last context print.
    [[nodiscard]] int32_t focusLine() const { return focusLine_; }

private:
    UvalPrinter(bool multiLine, State state, const Uval* focus)
        : multiLine_(multiLine), state_(state), focus_(focus) {}

    struct RecentLine {
        const Uval* list;  // the list node; its sibling link leads to what follows it
        int32_t line;
        int32_t depth;
    };

    void append(const wchar_t* text);
    void appendRun(const wchar_t* text, size_t length);
    // Between the elements of a list or a vector.
    void appendSeparator() {
        if (jsonCompatible) {
            appendRun(L", ", 2);
        } else {
            appendChar(L' ');
        }
    }
    void appendChar(wchar_t c) {
        if (writes()) put(c);
    }
    // Writes whatever the state; only a full buffer stops it.
    void put(wchar_t c) {
        if (failed_) return;
        if (out_ >= end_ - 1) {
            failed_ = true;
            return;
        }
        *out_++ = c;
    }
    void appendQuoted(const wchar_t* text);
    void appendControlEscape(wchar_t c);
    void appendInt(int32_t value);
    void appendFloat(double value, int32_t precision);
    void appendIndentation();
    void appendLinePrefix(int32_t line, bool marked);
    void putCloses(int32_t count);
    void printList(const Uval& list);
    void printHashTable(const Uval& table);
    bool openList(const Uval& list);
    void remember(const Uval& list);
    void flushContext();
    void finishContext();

    [[nodiscard]] bool writes() const {
        return state_ == PrintPlain || state_ == PrintLineBody || state_ == PrintFollowingLines;
    }

    wchar_t* start_ = nullptr;
    wchar_t* out_ = nullptr;
    wchar_t* end_ = nullptr;
    bool failed_ = false;
    bool unprintable_ = false;
    bool halted_ = false;
    bool multiLine_ = false;
    int32_t depth_ = 0;
    State state_ = PrintPlain;
    RecentLine recent_[3] = {};
    int32_t recentCount_ = 0;
    int32_t lineCount_ = 0;
    int32_t linesWritten_ = 0;
    bool markLine_ = false;  // the line a PrintLineStart printer writes is the focus line
    int32_t lineNumber_ = 0;
    const Uval* focus_ = nullptr;
    int32_t focusLine_ = 0;
    int32_t closeDepth_ = 0;
    bool enteringFocus_ = false;
};

// Sets UvalPrinter::printIntsAsHex (used by the self-tests).
void setPrintIntsAsHex(bool on);
