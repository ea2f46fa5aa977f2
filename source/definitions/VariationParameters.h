// VariationParameters: the checker of a definition's variationParameters section (the labels a
// user may vary, grouped for display, each with its default, widget, name, footnote, range or
// choices and a check value) and the lookups built on it: a label's entry and whether a value is
// allowed for it. The definition-file tools and recipe processing call them.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class Uval;
struct Symbol;

// Whether the section is valid; section is the symbol node heading (variationParameters ...).
// When verbose, the first problem goes to the log; otherwise nothing is logged.
bool CheckVariationParameters(const Uval* section, bool verbose);
// Whether the entry (its first node, the label; null allowed) is valid; when not, message points
// at a fixed text that the caller does not own.
bool ParseVariationParameter(const Uval* entry, const wchar_t** message);
// The first node of the first entry of the label, in group and entry order, or null.
const Uval* FindVariationParameter(const Symbol* label, const Uval* section);
bool HasVariationParameter(const Symbol* label, const Uval* section);
// Whether the value may be given to the entry's label: a symbol of the entry, a number in a
// slider's range, a bool, an int triple for an entry ending in (), a text for a text entry.
bool VariationValueAllowed(const Uval& value, const Uval* entry);

// The chain printed as "(a b c)" into the buffer of the capacity in characters ("()" for an
// empty chain); 1 when the capacity is 2 or less or the text does not fit.
Result ListText(wchar_t* buffer, int32_t capacity, const Uval* chain);
