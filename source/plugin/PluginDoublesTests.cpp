// Tests of the plug-in tests' doubles where the plug-in's tests rely on their rules: the request
// ids the fake application takes, its message in short buffers, the release that may happen
// once, the timer fired before there is one, and the call logs that stay within their entries.
#include <cstring>
#include <cwchar>
#include <string>

#include "CppUnitLite/Failure.h"
#include "CppUnitLite/TestHarness.h"
#include "plugin/FakeBrowser.h"
#include "plugin/FakeFireworksApi.h"
#include "plugin/FakeWin32Api.h"

namespace {

// The failures a double reports while it runs, kept from the running test.
class CapturedFailures : public TestResult {
public:
    CapturedFailures() : outer_(RunningTestResult) { RunningTestResult = this; }
    CapturedFailures(const CapturedFailures&) = delete;
    CapturedFailures& operator=(const CapturedFailures&) = delete;
    ~CapturedFailures() override { RunningTestResult = outer_; }

    void addFailure(const Failure& failure) override {
        messages += failure.message.asCharString();
        messages += '|';
        TestResult::addFailure(failure);
    }
    void print(const char*) override {}

    std::string messages;

private:
    TestResult* outer_;
};

}  // namespace

struct PluginDoublesFixture : TestFixture {};

TEST_F(PluginDoubles, FakeApplicationTakesRequestIdsFrom101To9999) {
    struct Case {
        RequestId id;
        Result expected;
    };
    constexpr Case kCases[] = {{100, 1}, {101, 0}, {1890, 0}, {9999, 0}, {10000, 1}, {-1, 1}};
    FakeFireworksApi app;
    for (const Case& c : kCases) {
        wchar_t buffer[20];
        std::wmemset(buffer, L'x', 20);
        CHECK_EQUAL(c.expected, app.completeInsertRequest(0, c.id, buffer, 20));
        CHECK_EQUAL(c.expected == 0 ? L'x' : L't', buffer[0]);
    }
    // The message and its NUL, the rest of the capacity scribbled; a short buffer keeps what
    // fits of the message, without its NUL.
    wchar_t buffer[20];
    CHECK_EQUAL(1, app.completeInsertRequest(0, -1, buffer, 20));
    CHECK_EQUAL(0, std::wcscmp(buffer, L"testing error"));
    CHECK_EQUAL_HEX(0x89898989, static_cast<int32_t>(buffer[14]));
    wchar_t shortBuffer[4];
    CHECK_EQUAL(1, app.completeInsertRequest(0, -1, shortBuffer, 4));
    CHECK_EQUAL(0, std::wmemcmp(shortBuffer, L"test", 4));
    CHECK_EQUAL(0, app.numCalls_);
}

TEST_F(PluginDoubles, FakeApplicationIsReleasedOnceThroughEitherInterface) {
    FakeFireworksApi app;
    {
        CapturedFailures failures;
        static_cast<FireworksAppApi&>(app).releaseFireworksAppApi();
        static_cast<FireworksEngineApi&>(app).release();
        static_cast<FireworksAppApi&>(app).releaseFireworksAppApi();
        CHECK_EQUAL("Condition not true: !released_|Condition not true: !released_|",
                    failures.messages.c_str());
    }
    CHECK_EQUAL(1, app.numCalls_);
    CHECK_EQUAL("releaseFireworksAppApi", app.calls_[0]);
}

TEST_F(PluginDoubles, TimerFiredBeforeItIsSetIsAFailure) {
    FakeWin32Api win32;
    {
        CapturedFailures failures;
        win32.triggerTimer();
        CHECK_EQUAL("Condition not true: timerFunc_|", failures.messages.c_str());
    }
    CHECK_EQUAL(0, win32.numCalls_);
}

TEST_F(PluginDoubles, CallLogsCountBeyondTheirEntriesAndKeepNoMore) {
    FakeFireworksApi app;
    for (int32_t i = 0; i < FakeFireworksApi::kCallCapacity + 10; ++i) app.tick();
    CHECK_EQUAL(FakeFireworksApi::kCallCapacity + 10, app.numCalls_);
    CHECK_EQUAL("tick", app.calls_[FakeFireworksApi::kCallCapacity - 1]);

    NPNetscapeFuncs funcs;
    std::memset(&funcs, 0, sizeof funcs);
    FillFakeBrowserFuncs(&funcs);
    fakeBrowserCallCount = kFakeBrowserCallCapacity - 1;
    funcs.releaseobject(nullptr);
    funcs.retainobject(nullptr);
    CHECK_EQUAL(kFakeBrowserCallCapacity + 1, fakeBrowserCallCount);
    CHECK_EQUAL("releaseobject", fakeBrowserCalls[kFakeBrowserCallCapacity - 1]);
    fakeBrowserCallCount = 0;
}
