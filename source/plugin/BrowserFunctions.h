// BrowserFunctions: the plug-in's calls to the browser, through the table NP_Initialize kept. A
// browser may leave entries of its table empty: every call checks its entry first, and a missing
// one is a failure the caller reports (false, null or an error), never a call through null.
#pragma once

#include <cstdint>
#include <string>

#include "plugin/Npapi.h"

// NPERR_GENERIC_ERROR when the browser has no set-value function.
NPError BrowserSetValue(NPP instance, NPPVariable variable, void* value);
// False when the browser has no invalidate function.
bool BrowserInvalidateRect(NPP instance, NPRect rect);
// Null when the browser has no function or makes no object.
NPObject* BrowserCreateObject(NPP instance, NPClass* objectClass);
NPObject* BrowserRetainObject(NPObject* object);
bool BrowserReleaseObject(NPObject* object);
bool BrowserSetException(NPObject* object, const char* message);
// The identifier's name as the browser gives it. The browser's copy is freed with its memory
// function when it has one; a browser without one keeps what it handed out.
bool BrowserUtf8FromIdentifier(NPIdentifier identifier, std::string* name);
// Browser memory for what the browser frees (the texts of string results); null when missing.
char* BrowserMemAlloc(uint32_t size);
// Whether the browser's table offers its timers, both schedule-timer and unschedule-timer.
bool BrowserOffersTimers();
// A repeating timer of the browser for the instance: its id, 0 when the browser made none.
uint32_t BrowserScheduleTimer(NPP instance, uint32_t intervalMs, NPN_TimerFunc timerFunc);
void BrowserUnscheduleTimer(NPP instance, uint32_t timerId);
// Calls the function of that name on the page element that holds the instance, with the
// arguments; false when it could not be called.
bool BrowserCallPageFunction(NPP instance, const char* function, const NPVariant* args,
                             uint32_t count);
