// AppText: how the application hands texts to the page: values printed in the page's text form
// (1 the JSON-style text, any other value S-expression text) and texts copied whole into the
// page's buffers.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class GrowBuffer;
class Uval;

// The text form that prints the page's JSON-style text.
inline constexpr int32_t kJsonTextForm = 1;

// Appends the value (not its siblings) in the text form; 1 when it cannot be printed.
Result AppendInTextForm(const Uval& value, int32_t textForm, GrowBuffer& text);

// Copies the text, NUL included, into the buffer of capacity characters; 1 and the buffer as it
// was when the text does not fit or the buffer is null. A null text is the empty text.
Result CopyTextToBuffer(const wchar_t* text, wchar_t* buffer, int32_t capacity);
