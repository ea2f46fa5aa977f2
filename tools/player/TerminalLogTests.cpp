// Tests of where the player's log goes: every message to the file, the warnings once to the
// terminal.
#include <cstdio>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "TerminalLog.h"
#include "platform/PlatformTestHelpers.h"

namespace {

// Keeps its own copy of each text, in order; lines is mutable because writeLine is const in the
// interface.
class RecordingSink final : public LogLineSinkApi {
public:
    void writeLine(const wchar_t* text) const override { lines.push_back(text); }
    mutable std::vector<std::wstring> lines;
};

}  // namespace

struct TerminalLogFixture : TestFixture {};

// Of the eight messages four begin with the word in some case, and one of those is a repeat, so
// three reach the terminal.
TEST_F(TerminalLog, TheFileGetsEveryMessageTheTerminalItsWarningsOnce) {
    std::FILE* terminal = std::tmpfile();
    CHECK(terminal != nullptr);
    RecordingSink file;
    // The log keeps only the pointers, so the sink and the stream are made before it and outlive
    // its use.
    const TerminalLog log(&file, terminal);
    const wchar_t* const kMessages[] = {
        L"Loading file: /data/icons/WindIcon.tif\n",
        L"Warning: no audio device could be opened (none); sound plays on the null device\n",
        L"Processing video frame: 12\n",
        L"Warning: no audio device could be opened (none); sound plays on the null device\n",
        L"WARNING: completeInsertRequest() failed.\n",
        L"{ShowFileCorrupted} Show file corrupted.\n",
        L"A warning in the middle is no warning.\n",
        L"warning: \u00e9t\u00e9\n",
    };
    for (const wchar_t* message : kMessages) log.writeLine(message);
    // The file is not spared the repeated warning: all eight messages arrive.
    CHECK_EQUAL(static_cast<int32_t>(std::size(kMessages)),
                static_cast<int32_t>(file.lines.size()));
    CHECK_EQUAL(
        "fireworks-player: Warning: no audio device could be opened (none); sound plays on the "
        "null device\nfireworks-player: WARNING: completeInsertRequest() failed.\n"
        "fireworks-player: warning: \xc3\xa9t\xc3\xa9\n",
        StreamText(terminal).c_str());
    std::fclose(terminal);
}
