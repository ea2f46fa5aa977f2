// JsonObjectText: finding, removing and adding one "key": value binding in the text of a JSON
// object, as the translation of older show files does. The scan follows strings, brackets and
// braces only; it never parses the values.
#pragma once

#include <cstdint>

#include "maths/Common.h"

// Finds the top-level binding of the key (given without quotes): the binding runs from the
// key's opening quote to the end of its value (trailing blanks left out); the cut is what to
// remove to drop the binding and exactly one of its commas. 0 when found, else 1 (the key is
// absent, or its value does not end before the text does). The cut outputs may be null.
Result findJsonObjectBinding(const wchar_t* objectText, const wchar_t* key,
                             const wchar_t** bindingStart, int32_t* bindingLength,
                             const wchar_t** cutStart, int32_t* cutLength);

// The object text with the binding added before its last '}' (after a comma when the object
// already has a binding), interned; what followed the last '}' is dropped. Null when the text
// has no '}'. An existing binding of the same key is not looked for.
const wchar_t* addJsonObjectBinding(const wchar_t* objectText, const wchar_t* binding,
                                    int32_t bindingLength);
