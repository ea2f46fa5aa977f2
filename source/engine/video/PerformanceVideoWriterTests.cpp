// Tests of the performance writer: its log lines come at every 20th frame but the first, with
// the seconds and the rate so far, and it never fails.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/video/PerformanceVideoWriter.h"
#include "pixmaps/Pixel.h"
#include "platform/PlatformTestHelpers.h"

TEST(PerformanceVideoWriterLogsEvery20thFrame) {
    ScratchFolder scratch(L"performanceVideoWriter");
    const Pixmap none;
    PerformanceVideoWriter writer;
    ConsoleCapture console(scratch.bytes(L"console"));
    CHECK(console.isCapturing());
    std::vector<Result> results;
    results.push_back(writer.open(nullptr, 20, 1280, 720));
    for (int32_t i = 0; i <= 65; ++i) results.push_back(writer.writeFrame(i, none));
    results.push_back(writer.close());
    std::istringstream lines(console.stop());

    for (const Result result : results) CHECK_EQUAL(0, result);
    std::vector<std::string> logged;
    for (std::string line; std::getline(lines, line);) logged.push_back(line);
    CHECK_EQUAL(3, static_cast<int32_t>(logged.size()));
    const char* kPrefixes[] = {
        "Processing video frame: 20  seconds:", "Processing video frame: 40  seconds:",
        "Processing video frame: 60  seconds:"};
    for (size_t i = 0; i < logged.size() && i < 3; ++i) {
        CHECK_EQUAL_PREFIX(kPrefixes[i], logged[i].c_str());
        CHECK(logged[i].find(" elapsed fps:") != std::string::npos);
    }
}
