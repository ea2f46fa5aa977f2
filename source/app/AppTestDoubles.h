// AppTestDoubles: what the application's tests stand in for: a log sink that keeps every line
// while it lives (giving the installed sink back after), and an engine that serialises every
// show as fixed bytes.
#pragma once

#include <string>

#include "engine/SoundlessEngineApi.h"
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

// The show file's operations: newSerializedShow gives the bytes of serialized (failing when
// serializeFails is set) and keeps a copy of the application data it was given.
class ShowFileEngine : public SoundlessEngineApi {
public:
    ShowFileEngine() = default;
    ~ShowFileEngine() override;

    Result newSerializedShow(ShowId, const Uval* appData, char** bytes, int32_t* length) override;

    std::string serialized = "(script (launches))";
    bool serializeFails = false;
    Uval* lastAppData = nullptr;
};
