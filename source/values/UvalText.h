// UvalText: whole texts of Uvals for callers that do not know the length beforehand: printing
// into a growing buffer, printing and interning (so the text lives for the process and equal
// texts share one pointer), joining the texts of a few values, normalising a list text.
//
// The growing prints double the buffer after each attempt that does not fit. A value that
// holds a nil or end-of-input node cannot be printed whatever the room: they then stop with 1,
// the buffer holding the text up to that node, rather than growing until memory runs out.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class GrowBuffer;
class SymbolTable;
class Uval;

// The chain printed as one list; a null chain prints "()".
Result printUvalChainToGrowBuffer(const Uval* chain, GrowBuffer& buffer, bool multiLine);

// Printed alone (multi-line as given) and interned in the default table.
const wchar_t* internPrintedUval(const Uval& value, bool multiLine);
// The printed form on one line: a string comes back quoted and escaped.
const wchar_t* internedWcsFromUval(const Uval& value);
// A string's own text, unquoted; anything else its printed form with multi-line on.
const wchar_t* wcsFromUval(const Uval& value);
// The texts of both values joined and interned: a string gives its own text, a symbol its name,
// anything else its printed form.
const wchar_t* internConcatenatedUvalTexts(const Uval& first, const Uval& second);
// wcsFromUval of the three, joined and interned.
const wchar_t* internThreeUvalTexts(const Uval& a, const Uval& b, const Uval& c);
// The table's own copy of the text.
const wchar_t* internWcs(const wchar_t* text);
const wchar_t* internWcsIn(const wchar_t* text, SymbolTable* table);
// Prints the chain the owner holds as one list (multi-line), interns the text, frees the chain
// and clears the owner.
const wchar_t* internedWcsFromTree(Uval** owner);
// The canonical printed form of a list text, so two texts of the same list give one pointer; a
// text that does not read as a list gives "()".
const wchar_t* normalizeWcs(const wchar_t* text);
// The text without its characters start to start + length - 1, interned; the text itself for a
// length of 0, null when the range runs past the text.
const wchar_t* internedWcsWithRangeRemoved(const wchar_t* text, int32_t start, int32_t length);

// Log helpers: each piece is one log call.
// "()\n\n" for null, else the chain printed as one list and "\n\n".
Result logUvalOrEmptyList(const Uval* chain);
void logUvalText(const Uval& value);
void logThreeUvalTexts(const Uval& a, const Uval& b, const Uval& c);
void logFiveUvalTexts(const Uval& a, const Uval& b, const Uval& c, const Uval& d, const Uval& e);
