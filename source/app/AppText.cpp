// AppText: the printer's JSON-style switch is on for the one print only.
#include "app/AppText.h"

#include <cwchar>

#include "values/GrowBuffer.h"
#include "values/Uval.h"
#include "values/UvalPrinter.h"

namespace {

// Sets the printer's process-wide switch for its lifetime, restoring the old state after.
class JsonStyle {
public:
    explicit JsonStyle(bool on) : kept_(UvalPrinter::jsonCompatible) {
        UvalPrinter::jsonCompatible = on;
    }
    JsonStyle(const JsonStyle&) = delete;
    JsonStyle& operator=(const JsonStyle&) = delete;
    ~JsonStyle() { UvalPrinter::jsonCompatible = kept_; }

private:
    bool kept_;
};

}  // namespace

Result AppendInTextForm(const Uval& value, int32_t textForm, GrowBuffer& text) {
    const JsonStyle style(textForm == kJsonTextForm);
    GrowBuffer printed;
    if (value.printToGrowBuffer(printed, false) != Ok) return 1;
    text.append(printed.text());
    return Ok;
}

Result CopyTextToBuffer(const wchar_t* text, wchar_t* buffer, int32_t capacity) {
    if (buffer == nullptr) return 1;
    const wchar_t* source = text != nullptr ? text : L"";
    const size_t length = std::wcslen(source);
    if (capacity <= 0 || length >= static_cast<size_t>(capacity)) return 1;
    std::wmemcpy(buffer, source, length + 1);
    return Ok;
}
