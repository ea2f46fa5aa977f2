// SourceError: the error report of a configured firework definition.
#include "definitions/SourceError.h"

#include <cwchar>
#include <string>

#include "definitions/DefinitionsStartUp.h"
#include "platform/Paths.h"
#include "values/GrowBuffer.h"
#include "values/Log.h"
#include "values/TextUtilities.h"

const wchar_t* SourceError::context() {
    return DefinitionErrorContext().text();
}

void SourceError::set(const wchar_t* message, int32_t line) {
    std::wcsncpy(message_, message, kMessageCapacity - 1);
    // wcsncpy writes no terminator when the message has 255 characters or more, so the last
    // element is set by hand.
    message_[kMessageCapacity - 1] = 0;
    line_ = line;
}

void SourceError::print(const wchar_t* path) const {
    std::wstring text = L"ERROR:     ";
    // No line end is added here, so the message must bring its own for the File label to start a
    // new line.
    text += message_;
    text += L"File:      \"";
    text += path != nullptr ? FileNameFromPath(path) : L"";
    text += L"\"\nLine:      ";
    // A stored line of 2 is printed as 3.
    text += std::to_wstring(line_ + 1);
    text +=
        L" (in original source file)\nContext:   (in processed source file at time error was "
        L"detected)\n\n";
    text += context();
    text += L"\n\n";
    LogWcs(text.c_str());
}
