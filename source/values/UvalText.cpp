// UvalText: the growing prints retry with a fresh printer into a doubled buffer; the shared
// buffers keep their grown capacity for later calls.
#include "values/UvalText.h"

#include <cwchar>
#include <initializer_list>

#include "values/GrowBuffer.h"
#include "values/IntHashTable.h"
#include "values/Log.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalPrinter.h"
#include "values/UvalReader.h"

namespace {

// Prints with printers from the factory until one fits; 1 when the value cannot be printed.
template <class MakePrinter>
Result PrintGrowing(GrowBuffer& buffer, const Uval& value, MakePrinter makePrinter,
                    int32_t* focusLine = nullptr) {
    for (;;) {
        UvalPrinter printer = makePrinter();
        if (printer.print(buffer.text(), buffer.capacity(), value) == Ok) {
            if (focusLine != nullptr) *focusLine = printer.focusLine();
            return Ok;
        }
        if (printer.unprintable()) return 1;
        buffer.reserve(2 * buffer.capacity());
    }
}

Result PrintGrowing(GrowBuffer& buffer, const Uval& value, bool multiLine) {
    return PrintGrowing(buffer, value,
                        [multiLine] { return UvalPrinter::UvalPrinterWithFlag(multiLine); });
}

// A list node over the chain that is not allocated; it owns nothing.
Uval ListOver(const Uval* chain) {
    return Uval::initList(const_cast<Uval*>(chain));
}

const wchar_t* NameOf(const Symbol* symbol) {
    return symbol->name;
}

// The shared buffers, made on first use and kept for the process.
GrowBuffer& LogBuffer() {
    static GrowBuffer buffer;
    return buffer;
}
GrowBuffer& TreeTextBuffer() {
    static GrowBuffer buffer;
    return buffer;
}
GrowBuffer& ConcatenationBuffer(int32_t argument) {
    static GrowBuffer buffers[2];
    return buffers[argument];
}
GrowBuffer& SymbolsTextBuffer() {
    static GrowBuffer buffer;
    return buffer;
}

// A string's text, a symbol's name, else the printed form (multi-line) in the buffer.
const wchar_t* OwnTextOf(const Uval& value, GrowBuffer& buffer) {
    if (const wchar_t* text = value.wcsValue()) return text;
    if (value.isSymbol() && value.symbolValue() != nullptr) return value.symbolValue()->name;
    value.printToGrowBuffer(buffer, true);
    return buffer.text();
}

}  // namespace

Result Uval::printToGrowBuffer(GrowBuffer& buffer, bool multiLine) const {
    return PrintGrowing(buffer, *this, multiLine);
}

Result Uval::printToGrowBufferFlagged(GrowBuffer& buffer) const {
    return printToGrowBuffer(buffer, true);
}

Result Uval::printChainToGrowBuffer(GrowBuffer& buffer, bool multiLine) const {
    return printUvalChainToGrowBuffer(this, buffer, multiLine);
}

Result printUvalChainToGrowBuffer(const Uval* chain, GrowBuffer& buffer, bool multiLine) {
    return PrintGrowing(buffer, ListOver(chain), multiLine);
}

Result Uval::writeListContext(int32_t* focusLine, GrowBuffer& buffer, const Uval* focus) const {
    const Result result = PrintGrowing(
        buffer, ListOver(this), [focus] { return UvalPrinter::UvalPrinterFromMode(focus); },
        focusLine);
    return result == Ok && buffer.text()[0] != 0 ? Ok : 1;
}

Result Uval::writeListContext(GrowBuffer& buffer, const Uval* focus) const {
    return writeListContext(nullptr, buffer, focus);
}

Result IntHashTable::printToGrowBuffer(GrowBuffer& buffer, bool multiLine) {
    return Uval::initHashTable(this).printToGrowBuffer(buffer, multiLine);
}

const wchar_t* internPrintedUval(const Uval& value, bool multiLine) {
    GrowBuffer buffer;
    value.printToGrowBuffer(buffer, multiLine);
    return internWcs(buffer.text());
}

const wchar_t* internedWcsFromUval(const Uval& value) {
    return internPrintedUval(value, false);
}

const wchar_t* wcsFromUval(const Uval& value) {
    if (const wchar_t* text = value.wcsValue()) return text;
    return internPrintedUval(value, true);
}

const wchar_t* internConcatenatedUvalTexts(const Uval& first, const Uval& second) {
    return internConcatenatedWcs(OwnTextOf(first, ConcatenationBuffer(0)),
                                 OwnTextOf(second, ConcatenationBuffer(1)),
                                 SymbolTable::defaultTable());
}

const wchar_t* internThreeUvalTexts(const Uval& a, const Uval& b, const Uval& c) {
    GrowBuffer joined;
    for (const Uval* value : {&a, &b, &c}) joined.append(wcsFromUval(*value));
    return internWcs(joined.text());
}

const wchar_t* internWcs(const wchar_t* text) {
    return internWcsIn(text, SymbolTable::defaultTable());
}

const wchar_t* internWcsIn(const wchar_t* text, SymbolTable* table) {
    return NameOf(table->intern(text));
}

const wchar_t* internedWcsFromTree(Uval** owner) {
    GrowBuffer& buffer = TreeTextBuffer();
    printUvalChainToGrowBuffer(*owner, buffer, true);
    FreeUval(owner);
    return internWcs(buffer.text());
}

const wchar_t* normalizeWcs(const wchar_t* text) {
    Uval* tree = NewTreeFromWcs(text);
    return internedWcsFromTree(&tree);
}

const wchar_t* internedWcsWithRangeRemoved(const wchar_t* text, int32_t start, int32_t length) {
    const auto textLength = static_cast<int64_t>(std::wcslen(text));
    if (start < 0 || length < 0 || int64_t{start} + length > textLength) return nullptr;
    if (length == 0) return text;
    GrowBuffer buffer(static_cast<int32_t>(textLength + 1));
    std::wmemcpy(buffer.text(), text, static_cast<size_t>(start));
    std::wmemcpy(buffer.text() + start, text + start + length,
                 static_cast<size_t>(textLength - start - length + 1));
    return internWcs(buffer.text());
}

const wchar_t* SymbolTable::symbolsText() const {
    if (symbols() == nullptr) return L"No Symbols";
    GrowBuffer& buffer = SymbolsTextBuffer();
    printUvalChainToGrowBuffer(symbols(), buffer, false);
    return buffer.text();
}

Result Uval::log() const {
    return logWith(true);
}

Result Uval::logWith(bool multiLine) const {
    GrowBuffer& buffer = LogBuffer();
    printUvalChainToGrowBuffer(this, buffer, multiLine);
    LogWcs(buffer.text());
    return Ok;
}

Result Uval::logWithBlankLine() const {
    log();
    LogWcs(L"\n\n");
    return Ok;
}

Result logUvalOrEmptyList(const Uval* chain) {
    if (chain == nullptr) {
        LogWcs(L"()\n\n");
        return Ok;
    }
    return chain->logWithBlankLine();
}

void logUvalText(const Uval& value) {
    LogWcs(wcsFromUval(value));
}

namespace {

void LogJoinedTexts(std::initializer_list<const Uval*> values) {
    GrowBuffer joined;
    for (const Uval* value : values) joined.append(wcsFromUval(*value));
    LogWcs(joined.text());
}

}  // namespace

void logThreeUvalTexts(const Uval& a, const Uval& b, const Uval& c) {
    LogJoinedTexts({&a, &b, &c});
}

void logFiveUvalTexts(const Uval& a, const Uval& b, const Uval& c, const Uval& d, const Uval& e) {
    LogJoinedTexts({&a, &b, &c, &d, &e});
}
