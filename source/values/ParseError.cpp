// ParseError: one record for the whole process; reads run one at a time on one thread.
#include "values/ParseError.h"

#include "values/GrowBuffer.h"
#include "values/Log.h"
#include "values/TextUtilities.h"

namespace {

// The texts outlive a cleared flag, so the getters look at the flag before handing them out.
struct ParseErrorState {
    bool flag = false;
    GrowBuffer message;
    GrowBuffer excerpt;
    int32_t line = -1;
};

// The record is built on first use, so it does not depend on the order in which the program's
// globals are initialized.
ParseErrorState& State() {
    static ParseErrorState state;
    return state;
}

}  // namespace

// A null text is stored as an empty one.
void setParseError(const wchar_t* message, const wchar_t* excerpt, int32_t line) {
    ParseErrorState& state = State();
    state.message.assign(message == nullptr ? L"" : message);
    state.excerpt.assign(excerpt == nullptr ? L"" : excerpt);
    state.line = line;
    state.flag = true;
}

void clearParseError() {
    State().flag = false;
}

bool hasParseError() {
    return State().flag;
}

int32_t parseErrorLine() {
    return hasParseError() ? State().line : -1;
}

const wchar_t* parseErrorMessage() {
    return hasParseError() ? State().message.text() : nullptr;
}

const wchar_t* parseErrorContext() {
    return hasParseError() ? State().excerpt.text() : nullptr;
}

Result logParseError(const wchar_t* path) {
    if (!hasParseError()) return 1;
    LogWcs(L"ERROR:     ");
    // Nothing is written between the message and "File:", so the message has to bring its own line
    // feed, as "Unexpected end of file.\n" does.
    LogWcs(parseErrorMessage());
    LogWcs(L"File:      \"");
    LogWcs(path == nullptr ? L"" : FileNameFromPath(path));
    LogWcs(L"\"\nLine:      ");
    LogInt(parseErrorLine() + 1);
    LogWcs(L"\nContext:\n\n");
    LogWcs(parseErrorContext());
    LogWcs(L"\n\n");
    return Ok;
}
