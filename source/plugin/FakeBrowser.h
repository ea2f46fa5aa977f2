// FakeBrowser: the browser of the plug-in self-tests and of the scriptable object's fuzz target,
// as functions put into the browser's table: six record one text each into a call log, so that a
// test sees which browser services the plug-in used; the others answer without a record. The
// call log is built empty at start-up and released at exit. A recording beyond the log's 256
// entries is counted but not kept. What the fake hands out (objects, memory) is the fake's to
// free: FreeFakeBrowserObjects frees it, the test or target having dropped every use.
#pragma once

#include <cstddef>
#include <cstdint>

#include "CppUnitLite/SimpleString.h"
#include "plugin/Npapi.h"

struct UiEvent;

inline constexpr int32_t kFakeBrowserCallCapacity = 256;

// The call log: texts written since the count was last set to 0 (tests set it directly).
extern SimpleString* fakeBrowserCalls;
extern int32_t fakeBrowserCallCount;
// The message of the last exception raised (cut to fit), for the tests of the texts.
inline constexpr size_t kFakeBrowserExceptionCapacity = 512;
extern char fakeBrowserLastException[kFakeBrowserExceptionCapacity];

void StartUpFakeBrowser();
void ShutDownFakeBrowser();

// The table's entries: set-value, invalidate-rect, create-, retain- and release-object,
// set-exception, UTF-8-from-identifier (which gives the identifier itself, so that a test passes
// a method's name where an identifier goes), mem-alloc (the C heap), and schedule- and
// unschedule-timer, which record their calls and keep the timers for FireFakeBrowserTimers. Size,
// version and the other entries stay 0, so the timers are read only where a test sets a size
// that covers them.
void FillFakeBrowserFuncs(NPNetscapeFuncs* funcs);
void FreeFakeBrowserObjects();
// The browser's timers scheduled and not unscheduled; one tick of each, as the browser's loop
// would fire them.
int32_t FakeBrowserTimerCount();
void FireFakeBrowserTimers();

// The texts the fake and the test doubles record, which the tests build to compare with.
SimpleString SetValueCallText(NPP instance, int32_t variable, void* value);
SimpleString InvalidateRectCallText(NPP instance, const NPRect* rect);
// "scheduletimer %u %d" of the interval and the repeat flag as 0 or 1; the fake records
// "unscheduletimer" alone.
SimpleString ScheduleTimerCallText(uint32_t intervalMs, bool repeat);
SimpleString OnUiEventCallText(const UiEvent& event);
SimpleString SetActiveShowPlayingCallText(bool playing);
SimpleString ActiveShowPlayingCallText();
