// AudioLog: the audio layer's lines in the system log.
#include "platform/audio/AudioLog.h"

#include "values/Log.h"
#include "values/TextEncoding.h"

void LogAudioLine(const std::string& text) {
    const auto count = static_cast<int32_t>(text.size());
    wchar_t* wide = nullptr;
    if (NewUtf16WcsFromMultiByte(text.data(), count, &wide, CodePageUtf8) != Ok) {
        wide = NewByteWcsFromChars(text.data(), count);
    }
    LogWcs(wide);
    FreeWcs(&wide);
}
