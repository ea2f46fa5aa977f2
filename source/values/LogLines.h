// LogLines: the tests' log sink, which keeps every message logged while it lives and gives the
// installed sink its place back after.
#pragma once

#include <string>

#include "values/Log.h"

class LogLines : public LogLineSinkApi {
public:
    LogLines() : kept_(InstalledLogLineSink()) { SetLogLineSink(this); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    ~LogLines() override { SetLogLineSink(kept_); }

    void writeLine(const wchar_t* line) const override { text += line; }
    [[nodiscard]] bool contains(const wchar_t* part) const {
        return text.find(part) != std::wstring::npos;
    }

    mutable std::wstring text;

private:
    const LogLineSinkApi* kept_;
};
