// FakeFireworksApi: the recorded calls and the canned answers.
#include "plugin/FakeFireworksApi.h"

#include <cstdio>
#include <cstring>

#include <algorithm>
#include <iterator>

#include "CppUnitLite/TestHarness.h"
#include "app/AppEvent.h"
#include "pixmaps/Pixel.h"
#include "plugin/FakeBrowser.h"
#include "values/TextAllocation.h"
#include "values/WellKnownSymbols.h"

namespace {

// Gives the answers that need more than a fixed return value: logging a watched call, or filling
// the caller's buffers and out-parameters. Logged calls go through record, and both releases go
// through noteRelease, which shares one flag between them. A Result of 0 stands for success here
// and 1 for failure.
constexpr char kSerializedShow[] = "HELLO WORLD";
constexpr uint32_t kPosterPixel = 0xff0000ff;

// The double's answers leave their trace in the buffer: every byte 0x89 first.
void Scribble(wchar_t* buffer, int32_t capacity) {
    if (buffer != nullptr && capacity > 0) {
        std::memset(buffer, 0x89, static_cast<size_t>(capacity) * sizeof(wchar_t));
    }
}

}  // namespace

void FakeFireworksApi::record(const SimpleString& text) {
    if (numCalls_ >= 0 && numCalls_ < kCallCapacity) calls_[numCalls_] = text;
    ++numCalls_;
}

void FakeFireworksApi::noteRelease(const char* text) {
    // The flag serves both interfaces: releaseFireworksAppApi after release is a second release
    // too. It is reported as a test failure and is not logged.
    if (released_) {
        cppunitlite::ReportCondition(__FILE__, __LINE__, "Condition not true: !released_");
        return;
    }
    released_ = true;
    record(text);
}

Result FakeFireworksApi::setViewSize(WindowSize size) {
    char text[64];
    std::snprintf(text, sizeof text, "setReferenceWindowClientRect %d %d", size.width, size.height);
    record(text);
    return 0;
}

Result FakeFireworksApi::setMusic(ShowId, Symbol* music) {
    // Only a real symbol is logged; a call with null leaves the log and its count as they were.
    if (music != nullptr) record("setMusic");
    return 0;
}

Result FakeFireworksApi::completeInsertRequest(ShowId, RequestId request, wchar_t* buffer,
                                               int32_t capacity) {
    const auto id = static_cast<uint32_t>(request);
    // Ids 101 to 9999 succeed and leave the buffer untouched. 100 and 10000 fail, and so does -1,
    // which the cast turns into 4294967295.
    if (id >= kFirstGoodRequestId && id <= kLastGoodRequestId) return 0;
    Scribble(buffer, capacity);
    if (buffer != nullptr && capacity > 0) {
        constexpr wchar_t kMessage[] = L"testing error";
        // The array size counts the terminating zero, so n is 14 when there is room; the minimum
        // keeps the copy inside a smaller buffer.
        const int32_t n = std::min<int32_t>(capacity, static_cast<int32_t>(std::size(kMessage)));
        std::memcpy(buffer, kMessage, static_cast<size_t>(n) * sizeof(wchar_t));
    }
    return 1;
}

ShowId FakeFireworksApi::completeOpenShowRequest(RequestId, wchar_t* buffer, int32_t capacity) {
    Scribble(buffer, capacity);
    // Ends the text at once, while the characters after it keep the 0x89 filler.
    if (buffer != nullptr && capacity > 0) buffer[0] = 0;
    return -1;
}

void FakeFireworksApi::release() {
    noteRelease("releaseFireworksEngineApi");
}

void FakeFireworksApi::onIdle() {
    // The same text as tick writes, so the log does not tell the two apart.
    record("tick");
}

void FakeFireworksApi::onDebugKey(const UiEvent& event) {
    record(OnUiEventCallText(event));
}

Result FakeFireworksApi::setActiveShowPlaying(ShowId, bool playing) {
    record(SetActiveShowPlayingCallText(playing));
    return 0;
}

bool FakeFireworksApi::isPlaying(ShowId) {
    record(ActiveShowPlayingCallText());
    return true;
}

Result FakeFireworksApi::viewClientRect(ShowId, WindowPoint* origin, WindowSize* size,
                                        WindowSize clientSize) {
    // The view covers the whole client area: origin 0, 0 and the size passed in. Either pointer
    // may be null.
    if (origin != nullptr) *origin = WindowPoint{};
    if (size != nullptr) *size = clientSize;
    return 0;
}

void FakeFireworksApi::releaseFireworksAppApi() {
    noteRelease("releaseFireworksAppApi");
}

void FakeFireworksApi::tick() {
    record("tick");
}

void FakeFireworksApi::nextEvent(AppEvent* event) {
    if (event != nullptr) *event = AppEvent{symVariation, 0, 0, 0, 0};
}

Result FakeFireworksApi::newSerializedShow(ShowId, char** bytes, int32_t* length) {
    // Leaves out the terminating zero, so the length is 11. The bytes are a fresh copy on each
    // call, handed over to the caller.
    constexpr auto kLength = static_cast<int32_t>(sizeof kSerializedShow - 1);
    char* copy = NewTextBuffer<char>(kLength);
    if (copy == nullptr) return 1;
    std::memcpy(copy, kSerializedShow, kLength);
    *bytes = copy;
    *length = kLength;
    return 0;
}

Symbol* FakeFireworksApi::showPathname(ShowId) {
    return symVariation;
}

Result FakeFireworksApi::renderPosterImages(Pixmap* pixmaps, Tu* times, int32_t count) {
    // Both arrays must hold count entries; a count of 0 or less touches neither.
    for (int32_t i = 0; i < count; ++i) {
        pixmaps[i].fill(kPosterPixel);
        times[i] = 0;
    }
    return 0;
}

void FakeFireworksApi::onUiEvent(const UiEvent& event) {
    record(OnUiEventCallText(event));
}
