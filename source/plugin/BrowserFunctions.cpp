// BrowserFunctions: the checked calls.
#include "plugin/BrowserFunctions.h"

#include "plugin/PluginGlobals.h"

namespace {

// Any entry of the table may be null, so the functions below test an entry before calling through
// it and report a missing one by their failure value.
const NPNetscapeFuncs& Browser() {
    return ThePluginGlobals().browser;
}

}  // namespace

NPError BrowserSetValue(NPP instance, NPPVariable variable, void* value) {
    if (Browser().setvalue == nullptr) return NPERR_GENERIC_ERROR;
    return Browser().setvalue(instance, variable, value);
}

// The browser gets the address of this function's own copy of the rectangle. True means only that
// the call was made, since the browser's function returns nothing.
bool BrowserInvalidateRect(NPP instance, NPRect rect) {
    if (Browser().invalidaterect == nullptr) return false;
    Browser().invalidaterect(instance, &rect);
    return true;
}

// A new object comes with one reference, which belongs to the caller and is given back through
// BrowserReleaseObject.
NPObject* BrowserCreateObject(NPP instance, NPClass* objectClass) {
    if (Browser().createobject == nullptr) return nullptr;
    return Browser().createobject(instance, objectClass);
}

NPObject* BrowserRetainObject(NPObject* object) {
    if (Browser().retainobject == nullptr || object == nullptr) return nullptr;
    return Browser().retainobject(object);
}

bool BrowserReleaseObject(NPObject* object) {
    if (Browser().releaseobject == nullptr || object == nullptr) return false;
    Browser().releaseobject(object);
    return true;
}

bool BrowserSetException(NPObject* object, const char* message) {
    if (Browser().setexception == nullptr) return false;
    Browser().setexception(object, message);
    return true;
}

// The browser allocates the text, so it is copied into the string first and then returned to the
// browser's allocator. On false the string is left untouched.
bool BrowserUtf8FromIdentifier(NPIdentifier identifier, std::string* name) {
    if (Browser().utf8fromidentifier == nullptr || identifier == nullptr) return false;
    NPUTF8* text = Browser().utf8fromidentifier(identifier);
    if (text == nullptr) return false;
    *name = text;
    if (Browser().memfree != nullptr) Browser().memfree(text);
    return true;
}

// Memory that the browser will free itself, such as the text of a string result, has to come from
// this allocator.
char* BrowserMemAlloc(uint32_t size) {
    if (Browser().memalloc == nullptr) return nullptr;
    return static_cast<char*>(Browser().memalloc(size));
}

// Both functions are required, because a repeating timer that could not be cancelled would outlive
// its use.
bool BrowserOffersTimers() {
    return Browser().scheduletimer != nullptr && Browser().unscheduletimer != nullptr;
}

uint32_t BrowserScheduleTimer(NPP instance, uint32_t intervalMs, NPN_TimerFunc timerFunc) {
    if (!BrowserOffersTimers()) return 0;
    // The 1 asks for a repeating timer, which fires until it is unscheduled; a return of 0 means
    // there is none.
    return Browser().scheduletimer(instance, intervalMs, 1, timerFunc);
}

void BrowserUnscheduleTimer(NPP instance, uint32_t timerId) {
    if (Browser().unscheduletimer != nullptr) Browser().unscheduletimer(instance, timerId);
}

bool BrowserCallPageFunction(NPP instance, const char* function, const NPVariant* args,
                             uint32_t count) {
    const NPNetscapeFuncs& browser = Browser();
    if (browser.getvalue == nullptr || browser.getstringidentifier == nullptr ||
        browser.invoke == nullptr) {
        return false;
    }
    NPObject* element = nullptr;
    // A successful getvalue hands over a reference to the element, so from here on each path must
    // reach the release at the end.
    if (browser.getvalue(instance, NPNVPluginElementNPObject, &element) != NPERR_NO_ERROR ||
        element == nullptr) {
        return false;
    }
    bool called = false;
    if (NPIdentifier name = browser.getstringidentifier(function)) {
        NPVariant result{};
        called = browser.invoke(instance, element, name, args, count, &result);
        // The result is not used, but it may own a string or an object, so it is released whenever
        // the call succeeded.
        if (called && browser.releasevariantvalue != nullptr) browser.releasevariantvalue(&result);
    }
    BrowserReleaseObject(element);
    return called;
}
