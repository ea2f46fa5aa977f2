// ProcessHelpers: the process-level services over POSIX.
#include "platform/ProcessHelpers.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/utsname.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "values/Log.h"
#include "values/Utf8Codec.h"

namespace {

constexpr size_t kSystemMessageCapacity = 1024;
wchar_t systemMessage[kSystemMessageCapacity] = {};

struct PriorityRow {
    int32_t type;
    int niceValue;
};
// The nice values nearest to the priority classes the types name; any other type is normal (0).
constexpr PriorityRow kPriorities[] = {{1, -10}, {3, 5}};

int NiceValueFromType(int32_t type) {
    for (const PriorityRow& row : kPriorities) {
        if (row.type == type) return row.niceValue;
    }
    return 0;
}

}  // namespace

bool IsNtFamily() {
    utsname system{};
    return uname(&system) == 0;
}

const wchar_t* FormatSystemMessage(int32_t errorCode) {
    systemMessage[0] = 0;
    // strerror_r invents "Unknown error N" for a code the system does not know; that is no text
    // of the system's.
    if (strerrorname_np(errorCode) == nullptr) return systemMessage;
    char bytes[kSystemMessageCapacity];
    const char* text = strerror_r(errorCode, bytes, sizeof bytes);
    const int64_t units =
        Utf16FromUtf8(reinterpret_cast<const unsigned char*>(text), std::strlen(text),
                      systemMessage, kSystemMessageCapacity - 1);
    systemMessage[units] = 0;
    return systemMessage;
}

void TrimWorkingSet() {
    if (!IsNtFamily()) return;
    malloc_trim(0);
}

int32_t SetProcessPriority(int32_t type) {
    if (!IsNtFamily()) return 0;
    if (setpriority(PRIO_PROCESS, 0, NiceValueFromType(type)) != 0) return errno;
    return 1;
}

bool IsBusy() {
    return false;
}

void logWindowsError() {
    const int32_t error = errno;
    std::wstring line = L"WINDOWS ERROR:  ";
    const wchar_t* message = FormatSystemMessage(error);
    // The system's texts carry no line end of their own; with no text the blanks stay.
    line += message[0] != 0 ? message : L"  ";
    line += L"\n";
    LogWcs(line.c_str());
}
