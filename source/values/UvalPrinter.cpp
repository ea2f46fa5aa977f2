// UvalPrinter: text goes straight into the caller's buffer; numbers pass through a small work
// buffer on the stack. Nothing is allocated, so a first attempt into a small buffer is cheap and
// the growing callers can simply retry with a larger one.
#include "values/UvalPrinter.h"

#include <charconv>
#include <cstring>
#include <cwchar>

#include "maths/Vec3.h"
#include "values/FloatText.h"
#include "values/IntHashTable.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/UvalLexer.h"

namespace {

constexpr int32_t kWorkCapacity = 32;
constexpr int32_t kIndentation = 4;
// The context shows at most this many lines.
constexpr int32_t kContextLines = 6;

}  // namespace

UvalPrinter UvalPrinter::UvalPrinterWithFlag(bool multiLine) {
    return UvalPrinter(multiLine, PrintPlain, nullptr);
}

UvalPrinter UvalPrinter::UvalPrinterFromMode(const Uval* focus) {
    return UvalPrinter(true, PrintSeekFocus, focus);
}

Result UvalPrinter::print(wchar_t* buffer, int32_t capacity, const Uval& value) {
    start_ = out_ = buffer;
    if (buffer == nullptr || capacity <= 0) return 1;
    end_ = buffer + capacity;
    depth_ = lineCount_ = linesWritten_ = recentCount_ = focusLine_ = 0;
    markLine_ = enteringFocus_ = failed_ = unprintable_ = halted_ = false;
    printNode(value);
    finishContext();
    *out_ = 0;
    return failed_ ? 1 : Ok;
}

// A run that does not fit is written as far as it fits, as character by character would.
void UvalPrinter::appendRun(const wchar_t* text, size_t length) {
    if (!writes() || failed_) return;
    const auto room = static_cast<size_t>(end_ - 1 - out_);
    if (length > room) {
        length = room;
        failed_ = true;
    }
    // Names and numbers are a few characters, for which four at a time in a loop costs less than
    // the call of a copy.
    constexpr size_t kShortRun = 16;
    constexpr size_t kStep = 4;
    if (length <= kShortRun) {
        size_t i = 0;
        for (; i + kStep <= length; i += kStep) {
            std::memcpy(out_ + i, text + i, kStep * sizeof(wchar_t));
        }
        for (; i < length; ++i) out_[i] = text[i];
    } else {
        std::wmemcpy(out_, text, length);
    }
    out_ += length;
}

void UvalPrinter::append(const wchar_t* text) {
    appendRun(text, std::wcslen(text));
}

// Runs of characters that need no escape are copied whole.
void UvalPrinter::appendQuoted(const wchar_t* text) {
    appendChar(L'"');
    for (;;) {
        const wchar_t* run = text;
        while (*text != 0 && *text != L'\\' && *text != L'"' && *text != L'\n' && *text != L'\t' &&
               !isEscapedControlChar(*text)) {
            ++text;
        }
        appendRun(run, static_cast<size_t>(text - run));
        switch (*text) {
            case 0:
                appendChar(L'"');
                return;
            case L'\n':
                appendRun(L"\\n", 2);
                break;
            case L'\t':
                appendRun(L"\\t", 2);
                break;
            default:
                if (isEscapedControlChar(*text)) {
                    appendControlEscape(*text);
                } else {  // a backslash or a double quote
                    appendChar(L'\\');
                    appendChar(*text);
                }
                break;
        }
        ++text;
    }
}

// The reader takes no raw control character inside quotes: each is written as "\u" and four
// hex digits, which the reader reads back and JSON reads too.
void UvalPrinter::appendControlEscape(wchar_t c) {
    constexpr wchar_t kHexDigits[] = L"0123456789abcdef";
    append(L"\\u00");
    appendChar(kHexDigits[(c >> 4) & 0xF]);
    appendChar(kHexDigits[c & 0xF]);
}

void UvalPrinter::appendInt(int32_t value) {
    char digits[kWorkCapacity];
    char* first = digits;
    char* last = nullptr;
    if (printIntsAsHex) {
        // "0x%.2x": lower case, at least two digits, the 32-bit pattern of negative values.
        const auto pattern = static_cast<uint32_t>(value);
        *first++ = '0';
        *first++ = 'x';
        if (pattern < 16) *first++ = '0';
        last = std::to_chars(first, digits + kWorkCapacity, pattern, 16).ptr;
    } else {
        last = std::to_chars(first, digits + kWorkCapacity, value).ptr;
    }
    wchar_t wide[kWorkCapacity];
    const auto length = static_cast<size_t>(last - digits);
    for (size_t i = 0; i < length; ++i) wide[i] = static_cast<wchar_t>(digits[i]);
    appendRun(wide, length);
}

void UvalPrinter::appendFloat(double value, int32_t precision) {
    wchar_t text[kPrintedFloatCapacity];
    const int32_t length = PrintedFloatText(text, value, precision);
    appendRun(text, static_cast<size_t>(length));
}

void UvalPrinter::appendIndentation() {
    for (int32_t i = 0; i < kIndentation * depth_; ++i) appendChar(L' ');
}

void UvalPrinter::appendLinePrefix(int32_t line, bool marked) {
    wchar_t prefix[kWorkCapacity];
    std::swprintf(prefix, kWorkCapacity, marked ? L"[%.3d]*  " : L"[%.3d]   ", line + 1);
    append(prefix);
}

void UvalPrinter::putCloses(int32_t count) {
    for (int32_t i = 0; i < count; ++i) put(L')');
}

void UvalPrinter::printNode(const Uval& value) {
    if (failed_ || halted_) return;
    switch (value.kind()) {
        case UvalKindFloatTriple:
        case UvalKindIntTriple: {
            if (jsonCompatible) {
                append(L"[\"####vector\", ");
            } else {
                appendRun(L"#(", 2);
            }
            // Only the triple's own kind is converted to text.
            const auto putThree = [this](const auto(&components)[3], auto putOne) {
                for (int32_t i = 0; i < 3; ++i) {
                    if (i > 0) appendSeparator();
                    putOne(components[i]);
                }
            };
            if (value.kind() == UvalKindFloatTriple) {
                const Vec3 v = value.vec3Value();
                const float components[3] = {v.x, v.y, v.z};
                putThree(components, [this](float x) { appendFloat(x, 6); });
            } else {
                const IntVec3 v = value.intTripleValue();
                const int32_t components[3] = {v.x, v.y, v.z};
                putThree(components, [this](int32_t x) { appendInt(x); });
            }
            appendChar(jsonCompatible ? L']' : L')');
            break;
        }
        case UvalKindInt:
            appendInt(value.intValue());
            break;
        case UvalKindFloat:
            appendFloat(value.floatValue(), 6);
            break;
        case UvalKindDouble:
            appendFloat(value.doubleValue(), 15);
            if (!jsonCompatible) appendChar(L'd');
            break;
        case UvalKindSymbol:
            if (jsonCompatible) append(L"\"##");
            if (const Symbol* symbol = value.symbolValue()) {
                appendRun(symbol->name, static_cast<size_t>(symbol->length));
            }
            if (jsonCompatible) appendChar(L'"');
            break;
        case UvalKindHashTable:
            if (jsonCompatible) printHashTable(value);
            break;
        case UvalKindBool:
            append(value.truthValue() ? L"true" : L"false");
            break;
        case UvalKindPointer: {
            wchar_t text[kWorkCapacity];
            std::swprintf(
                text, kWorkCapacity, L"#0x%.2llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(value.pointerValue())));
            append(text);
            break;
        }
        case UvalKindList:
            printList(value);
            break;
        case UvalKindString:
            appendQuoted(value.wcsValue());
            break;
        default:
            // Nil, end of input and unknown kinds have no text: no buffer is large enough. A
            // context is read by people, not by the reader: there they are left out, and the
            // lines around the focus are shown all the same.
            if (state_ == PrintPlain) failed_ = unprintable_ = true;
            break;
    }
}

void UvalPrinter::printHashTable(const Uval& table) {
    appendChar(L'{');
    bool first = true;
    table.hashTableValue()->forEachEntry([&](int32_t key, const Uval& value) {
        if (failed_) return;
        if (!first) appendChar(L',');
        first = false;
        appendChar(L'"');
        appendInt(key);
        append(L"\":");
        printNode(value);
    });
    appendChar(L'}');
}

void UvalPrinter::printList(const Uval& list) {
    const Uval* first = list.listValue();
    if (first == nullptr) {
        append(jsonCompatible ? L"[]" : L"()");
        return;
    }
    if (!openList(list)) return;
    appendChar(jsonCompatible ? L'[' : L'(');
    for (const Uval* element = first; element != nullptr; element = element->cdr()) {
        if (failed_ || halted_) return;  // lists still open stay open
        if (element != first) appendSeparator();
        if (state_ == PrintSeekFocus && (element == focus_ || enteringFocus_)) {
            // A non-empty list as focus: its line is the one its first element is printed on.
            if (element->listValue() != nullptr && !enteringFocus_) {
                enteringFocus_ = true;
            } else {
                flushContext();
                state_ = PrintAfterFocus;
            }
        }
        printNode(*element);
    }
    if (failed_ || halted_) return;
    appendChar(jsonCompatible ? L']' : L')');
    --depth_;
}

// The layout at each opening of a non-empty list, by state; false when the printer halts.
bool UvalPrinter::openList(const Uval& list) {
    switch (state_) {
        case PrintPlain:
            if (multiLine_ && depth_ >= 1) {
                appendChar(L'\n');
                appendIndentation();
            }
            break;
        case PrintSeekFocus:
            remember(list);
            ++lineCount_;
            break;
        case PrintLineStart:
            state_ = PrintLineBody;
            appendLinePrefix(lineNumber_, markLine_);
            appendIndentation();
            break;
        case PrintLineBody:
            halted_ = true;
            return false;
        case PrintAfterFocus:
            state_ = PrintFollowingLines;
            if (depth_ < closeDepth_) putCloses(closeDepth_ - depth_);
            appendChar(L'\n');
            appendLinePrefix(lineCount_++, false);
            appendIndentation();
            break;
        case PrintFollowingLines:
            appendChar(L'\n');
            if (++linesWritten_ >= kContextLines) {
                halted_ = true;
                return false;
            }
            appendLinePrefix(lineCount_++, false);
            appendIndentation();
            break;
    }
    ++depth_;
    return true;
}

void UvalPrinter::remember(const Uval& list) {
    if (recentCount_ == 3) {
        recent_[0] = recent_[1];
        recent_[1] = recent_[2];
        --recentCount_;
    }
    recent_[recentCount_++] = {&list, lineCount_, depth_};
}

// Writes the remembered lines up to the focus line, each by a printer of its own that stops at
// the line's first nested list.
void UvalPrinter::flushContext() {
    focusLine_ = lineCount_ - 1;
    for (int32_t i = 0; i < recentCount_; ++i) {
        const bool last = i == recentCount_ - 1;
        const RecentLine& entry = recent_[i];
        UvalPrinter line(true, PrintLineStart, nullptr);
        line.start_ = line.out_ = out_;
        line.end_ = end_;
        line.depth_ = entry.depth;
        line.lineNumber_ = lineCount_ - recentCount_ + i;
        line.markLine_ = last;
        line.printNode(*entry.list);
        if (!line.halted_) {
            // A finished list: what follows it on its line, up to the next list.
            for (const Uval* next = entry.list->cdr(); next != nullptr; next = next->cdr()) {
                line.appendChar(L' ');
                if (next->isList()) break;
                line.printNode(*next);
            }
        }
        out_ = line.out_;
        failed_ = failed_ || line.failed_;
        unprintable_ = unprintable_ || line.unprintable_;
        const int32_t depthAfter = line.halted_ ? entry.depth + 1 : entry.depth;
        if (last) {
            closeDepth_ = depthAfter;
        } else {
            const int32_t nextDepth = recent_[i + 1].depth;
            // Written between the lines whatever the state: this printer's output is off here.
            if (nextDepth < depthAfter) putCloses(depthAfter - nextDepth);
            put(L'\n');
        }
    }
    linesWritten_ = recentCount_;
}

void UvalPrinter::finishContext() {
    if (focus_ == nullptr || failed_) return;
    if (state_ == PrintAfterFocus) {
        state_ = PrintFollowingLines;
        putCloses(closeDepth_);
        appendChar(L'\n');
    } else if (linesWritten_ != kContextLines) {
        appendChar(L'\n');
    }
}

void setPrintIntsAsHex(bool on) {
    UvalPrinter::printIntsAsHex = on;
}

Result Uval::printToWcsBuffer(wchar_t* buffer, int32_t capacity, int32_t* written,
                              bool multiLine) const {
    UvalPrinter printer = UvalPrinter::UvalPrinterWithFlag(multiLine);
    const Result result = printer.print(buffer, capacity, *this);
    if (written != nullptr) *written = printer.written();
    return result;
}

Result Uval::printToWcsBufferFlagged(wchar_t* buffer, int32_t capacity, int32_t* written) const {
    return printToWcsBuffer(buffer, capacity, written, true);
}

Result Uval::writeListContext(int32_t* focusLine, wchar_t* buffer, int32_t capacity,
                              int32_t* written, const Uval* focus) const {
    // The chain printed as one list, through a list node that is not allocated.
    const Uval list = Uval::initList(const_cast<Uval*>(this));
    UvalPrinter printer = UvalPrinter::UvalPrinterFromMode(focus);
    const Result result = printer.print(buffer, capacity, list);
    if (result == Ok && focusLine != nullptr) *focusLine = printer.focusLine();
    if (written != nullptr) *written = printer.written();
    return result;
}
