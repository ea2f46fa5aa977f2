// Tests of the process helpers: system message texts and the process priority.
#include <sys/resource.h>

#include <cerrno>
#include <cwchar>

#include "CppUnitLite/TestHarness.h"
#include "platform/ProcessHelpers.h"
#include "platform/RunningTestSuite.h"

struct ProcessHelpersFixture : TestFixture {};

TEST_F(ProcessHelpers, SystemMessagesAreTheSystemsTextsOrEmpty) {
    CHECK_EQUAL(0, std::wcscmp(FormatSystemMessage(2), L"No such file or directory"));
    // The buffer is shared: the next call overwrites the text of the last.
    const wchar_t* first = FormatSystemMessage(ENOENT);
    const wchar_t* second = FormatSystemMessage(EACCES);
    CHECK_EQUAL(first, second);
    CHECK_EQUAL(0, std::wcscmp(second, L"Permission denied"));
    for (const int32_t unknown : {-1, 0x7FFF, 123456789}) {
        CHECK_EQUAL(0, std::wcslen(FormatSystemMessage(unknown)));
    }
}

// Raising the priority needs privileges, so only the normal class is set here; any type that is
// neither high nor below normal asks for it.
TEST_F(ProcessHelpers, OtherPriorityTypesSetTheNormalClass) {
    CHECK(IsNtFamily());
    errno = 0;
    const int before = getpriority(PRIO_PROCESS, 0);
    for (const int32_t type : {2, 0, 7}) {
        const int32_t result = SetProcessPriority(type);
        CHECK_NOT_EQUAL(0, result);
        // An unprivileged process that runs below normal cannot come back up.
        if (result == 1) {
            CHECK_EQUAL(0, getpriority(PRIO_PROCESS, 0));
        } else {
            CHECK_EQUAL(EACCES, result);
            CHECK_EQUAL(before, getpriority(PRIO_PROCESS, 0));
        }
    }
}

// Tests run inside the suite, so the flag is set while they run; it is put back as found.
TEST_F(ProcessHelpers, TheRunningTestSuiteFlagFollowsItsSetter) {
    CHECK(IsRunningTestSuite());
    SetRunningTestSuite(false);
    const bool cleared = IsRunningTestSuite();
    SetRunningTestSuite(true);
    CHECK_EQUAL(false, cleared);
    CHECK(IsRunningTestSuite());
}
