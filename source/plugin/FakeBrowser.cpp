// FakeBrowser: the fake functions, their log and what they handed out.
#include "plugin/FakeBrowser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/UiEvent.h"

// Answers the plug-in's browser calls from plain functions that write texts into a shared log and
// remember the objects and memory they make. StartUpFakeBrowser has to come first: before it the
// functions still answer and count, but keep neither texts nor pointers. FillFakeBrowserFuncs then
// puts them into a table, through which the plug-in reaches them. Scheduled timers wait in a list
// until FireFakeBrowserTimers calls them, and ShutDownFakeBrowser gives everything back.
SimpleString* fakeBrowserCalls = nullptr;
int32_t fakeBrowserCallCount = 0;
char fakeBrowserLastException[kFakeBrowserExceptionCapacity] = {};

namespace {

constexpr size_t kCallTextCapacity = 256;

// What the fake made, freed only by FreeFakeBrowserObjects: it frees nothing of its own accord.
struct HandedOut {
    std::vector<NPObject*> objects;
    std::vector<void*> memory;
};

struct FakeTimer {
    NPP instance;
    uint32_t id;
    NPN_TimerFunc func;
};
// The browser's timers that are scheduled; ids count on from 1 for the whole run.
std::vector<FakeTimer> fakeTimers;
// Raised before use, so the first id is 1 and 0 stays free for BrowserTimerHost to read as no
// timer. ShutDownFakeBrowser leaves it alone, so ids do not start over after a restart.
uint32_t lastFakeTimerId = 0;

HandedOut* handedOut = nullptr;

void Record(const SimpleString& text) {
    // The count is a global that tests write, so both ends are checked. The 256th text goes to
    // index 255; the 257th call only raises the count to 257.
    if (fakeBrowserCalls != nullptr && fakeBrowserCallCount >= 0 &&
        fakeBrowserCallCount < kFakeBrowserCallCapacity) {
        fakeBrowserCalls[fakeBrowserCallCount] = text;
    }
    ++fakeBrowserCallCount;
}

NPError FakeSetValue(NPP instance, NPPVariable variable, void* value) {
    Record(SetValueCallText(instance, variable, value));
    return NPERR_NO_ERROR;
}

void FakeInvalidateRect(NPP instance, NPRect* rect) {
    Record(InvalidateRectCallText(instance, rect));
}

NPObject* FakeCreateObject(NPP instance, NPClass* objectClass) {
    Record("createobject");
    NPObject* object = nullptr;
    // A class with its own allocate can make an object larger than NPObject; otherwise a zeroed
    // plain NPObject has to do.
    if (objectClass != nullptr && objectClass->allocate != nullptr) {
        object = objectClass->allocate(instance, objectClass);
    } else {
        object = static_cast<NPObject*>(std::calloc(1, sizeof(NPObject)));
    }
    if (object == nullptr) return nullptr;
    // Set here whatever allocate did, because FreeFakeBrowserObjects finds the deallocate function
    // through it.
    object->_class = objectClass;
    // Retain and release only record and leave this at 0, so an object outlives its last release
    // and stays valid until FreeFakeBrowserObjects.
    object->referenceCount = 0;
    if (handedOut != nullptr) handedOut->objects.push_back(object);
    return object;
}

NPObject* FakeRetainObject(NPObject* object) {
    Record("retainobject");
    return object;
}

void FakeReleaseObject(NPObject*) {
    Record("releaseobject");
}

void FakeSetException(NPObject*, const NPUTF8* message) {
    Record("setexception");
    std::snprintf(fakeBrowserLastException, sizeof fakeBrowserLastException, "%s",
                  message != nullptr ? message : "");
}

NPUTF8* FakeUtf8FromIdentifier(NPIdentifier identifier) {
    // The caller's own pointer, neither copied nor remembered in handedOut, so the fake does not
    // free it.
    return static_cast<NPUTF8*>(identifier);
}

void* FakeMemAlloc(uint32_t size) {
    void* memory = std::malloc(size);
    if (memory != nullptr && handedOut != nullptr) handedOut->memory.push_back(memory);
    return memory;
}

uint32_t FakeScheduleTimer(NPP instance, uint32_t intervalMs, NPBool repeat,
                           NPN_TimerFunc timerFunc) {
    Record(ScheduleTimerCallText(intervalMs, repeat != 0));
    // The repeat flag is recorded but not kept: a timer stays listed after it fires, until it is
    // unscheduled.
    fakeTimers.push_back(FakeTimer{instance, ++lastFakeTimerId, timerFunc});
    return lastFakeTimerId;
}

void FakeUnscheduleTimer(NPP instance, uint32_t timerId) {
    Record("unscheduletimer");
    // Instance and id must both match; an unknown pair removes nothing, though the call is still
    // recorded.
    std::erase_if(fakeTimers, [&](const FakeTimer& timer) {
        return timer.instance == instance && timer.id == timerId;
    });
}

}  // namespace

void StartUpFakeBrowser() {
    // A second start-up keeps the existing log and lists and just sets the count back to 0.
    if (fakeBrowserCalls == nullptr) fakeBrowserCalls = new SimpleString[kFakeBrowserCallCapacity];
    if (handedOut == nullptr) handedOut = new HandedOut;
    fakeBrowserCallCount = 0;
}

void ShutDownFakeBrowser() {
    // Has to come before the delete, since it walks the lists in handedOut.
    FreeFakeBrowserObjects();
    delete handedOut;
    handedOut = nullptr;
    delete[] fakeBrowserCalls;
    fakeBrowserCalls = nullptr;
    fakeTimers.clear();
    fakeTimers.shrink_to_fit();
    fakeBrowserLastException[0] = 0;
}

void FillFakeBrowserFuncs(NPNetscapeFuncs* funcs) {
    funcs->setvalue = FakeSetValue;
    funcs->invalidaterect = FakeInvalidateRect;
    funcs->createobject = FakeCreateObject;
    funcs->retainobject = FakeRetainObject;
    funcs->releaseobject = FakeReleaseObject;
    funcs->setexception = FakeSetException;
    funcs->utf8fromidentifier = FakeUtf8FromIdentifier;
    funcs->memalloc = FakeMemAlloc;
    funcs->scheduletimer = FakeScheduleTimer;
    funcs->unscheduletimer = FakeUnscheduleTimer;
}

int32_t FakeBrowserTimerCount() {
    return static_cast<int32_t>(fakeTimers.size());
}

void FireFakeBrowserTimers() {
    // A timer may unschedule timers as it fires: those are looked up again, not walked.
    std::vector<FakeTimer> due = fakeTimers;
    // A timer scheduled while these fire is not in the copy, so it waits for the next call.
    for (const FakeTimer& timer : due) {
        // If timers 1 and 2 are due and 1 unschedules 2, the copy still holds 2, but this search
        // misses it and 2 is not called.
        const bool live = std::any_of(
            fakeTimers.begin(), fakeTimers.end(),
            [&](const FakeTimer& t) { return t.instance == timer.instance && t.id == timer.id; });
        if (live) timer.func(timer.instance, timer.id);
    }
}

void FreeFakeBrowserObjects() {
    if (handedOut == nullptr) return;
    for (NPObject* object : handedOut->objects) {
        if (object->_class != nullptr && object->_class->deallocate != nullptr) {
            object->_class->deallocate(object);
        } else {
            std::free(object);
        }
    }
    for (void* memory : handedOut->memory) std::free(memory);
    // Emptied so that a second call does not free the same pointers again; handedOut itself stays
    // for further use.
    handedOut->objects.clear();
    handedOut->memory.clear();
}

SimpleString SetValueCallText(NPP instance, int32_t variable, void* value) {
    char text[kCallTextCapacity];
    std::snprintf(text, sizeof text, "setvalue %p %d %p", static_cast<void*>(instance), variable,
                  value);
    return SimpleString(text);
}

SimpleString InvalidateRectCallText(NPP instance, const NPRect* rect) {
    // A null rectangle is written as four zeros, the same text as a rectangle whose sides are all
    // 0.
    const NPRect r = rect != nullptr ? *rect : NPRect{};
    char text[kCallTextCapacity];
    std::snprintf(text, sizeof text, "invalidaterect %p %d %d %d %d", static_cast<void*>(instance),
                  r.top, r.left, r.bottom, r.right);
    return SimpleString(text);
}

SimpleString ScheduleTimerCallText(uint32_t intervalMs, bool repeat) {
    char text[kCallTextCapacity];
    std::snprintf(text, sizeof text, "scheduletimer %u %d", intervalMs, repeat ? 1 : 0);
    return SimpleString(text);
}

SimpleString OnUiEventCallText(const UiEvent& event) {
    char text[kCallTextCapacity];
    std::snprintf(text, sizeof text, "onUiEvent %d", event.kind);
    return SimpleString(text);
}

SimpleString SetActiveShowPlayingCallText(bool playing) {
    char text[kCallTextCapacity];
    std::snprintf(text, sizeof text, "setActiveShowPlaying %d", playing ? 1 : 0);
    return SimpleString(text);
}

SimpleString ActiveShowPlayingCallText() {
    return SimpleString("activeShowPlaying");
}
