// PluginInstance: making and destroying the instance, its window record and its values.
#include "plugin/PluginInstance.h"

#include <memory>

#include "app/FireworksApp.h"
#include "app/FireworksAppApi.h"
#include "app/FireworksAppApiFactory.h"
#include "platform/Win32Api.h"
#include "plugin/AnimationTimer.h"
#include "plugin/BrowserFunctions.h"
#include "plugin/MozillaPixelWindow.h"
#include "plugin/PluginGlobals.h"
#include "plugin/PluginSeams.h"
#include "plugin/ScriptableObject.h"
#include "values/Log.h"

namespace {

// NPP_GetValue hands out the addresses of these two texts, not copies, so they need static
// storage.
constexpr char kPluginName[] = "VLSTPlugin";
constexpr char kPluginDescription[] = "Designs, plays and records fireworks shows in the page";

void LogRefusedInstance() {
    LogWcs(L"newp animationTimer NPERR_GENERIC_ERROR\n");
}

// The instance's application: through the installed factory (the self-tests' doubles), else
// the real one on the window.
FireworksAppApi* NewApplication(MozillaPixelWindow& window) {
    if (FireworksAppApiFactory* factory = InstalledFireworksAppApiFactory()) {
        return factory->newFireworksAppApi(&window);
    }
    return NewFireworksApp(&window, window.windowApi()->clientSize(), nullptr);
}

// The window goes after the application, which may still draw or take its client back while it
// is released.
struct WindowOwner {
    // Null once the window has been handed over: the destructor then leaves it alone.
    MozillaPixelWindow* window = nullptr;
    ~WindowOwner() {
        if (window != nullptr) window->destroy();
    }
};

}  // namespace

PluginInstance* PluginInstanceFromNpp(NPP instance) {
    // The handle is compared with the live one before its private data is read, so another
    // handle's pdata is not looked at. The magic is then checked before the pointer is used as a
    // record.
    if (instance == nullptr || instance != ThePluginGlobals().instance) return nullptr;
    auto* record = static_cast<PluginInstance*>(instance->pdata);
    if (record == nullptr || record->magic != kPluginInstanceMagic) return nullptr;
    return record;
}

PluginInstance* LivePluginInstance() {
    return PluginInstanceFromNpp(ThePluginGlobals().instance);
}

NPError NPP_New(NPMIMEType, NPP instance, uint16_t, int16_t, char*[], char*[], NPSavedData*) {
    if (instance == nullptr) return NPERR_GENERIC_ERROR;
    PluginGlobals& globals = ThePluginGlobals();
    // Checked before the browser is told anything, so refusing a second instance leaves the first
    // one's state untouched.
    if (globals.timerId != 0) {
        LogRefusedInstance();
        return NPERR_GENERIC_ERROR;
    }
    // Windowless, and not transparent: the instance paints every pixel of its rectangle.
    if (BrowserSetValue(instance, NPPVpluginWindowBool, nullptr) != NPERR_NO_ERROR ||
        BrowserSetValue(instance, NPPVpluginTransparentBool, nullptr) != NPERR_NO_ERROR) {
        return NPERR_GENERIC_ERROR;
    }
    // From here each early return destroys the window through this guard.
    WindowOwner window{new MozillaPixelWindow(instance)};
    FireworksAppApi* app = NewApplication(*window.window);
    if (app == nullptr) return NPERR_GENERIC_ERROR;
    auto record = std::make_unique<PluginInstance>();
    record->window = window.window;
    record->app = app;
    // The private data and the global handle are both set before the timer exists, so
    // LivePluginInstance already finds the record when the timer first fires.
    instance->pdata = record.get();
    globals.instance = instance;
    const uintptr_t timerId =
        win32Api().SetTimer(nullptr, 0, kAnimationTimerIntervalMs, animationTimerProc);
    if (timerId == 0) {
        // Undoes the two assignments above before the application is released. The record and then
        // the window go on return, as locals are destroyed in reverse order.
        globals.instance = nullptr;
        instance->pdata = nullptr;
        app->releaseFireworksAppApi();
        LogRefusedInstance();
        return NPERR_GENERIC_ERROR;
    }
    globals.timerId = timerId;
    // Success: both guards let go, and the record is now owned through the instance's private data
    // until NPP_Destroy takes it back.
    window.window = nullptr;
    record.release();
    return NPERR_NO_ERROR;
}

NPError NPP_Destroy(NPP instance, NPSavedData**) {
    PluginInstance* record = PluginInstanceFromNpp(instance);
    // A null handle is an error, but one without a live record, such as a second instance that was
    // refused, is destroyed without effect.
    if (record == nullptr)
        return instance == nullptr ? NPERR_INVALID_INSTANCE_ERROR : NPERR_NO_ERROR;
    PluginGlobals& globals = ThePluginGlobals();
    // The timer stops first, so it cannot tick into an application being released; the zero id
    // lets NPP_New accept the next instance.
    win32Api().KillTimer(nullptr, globals.timerId);
    globals.timerId = 0;
    // Declared before the window's guard, so the record outlives the window and can still be read
    // below for its scriptable object.
    std::unique_ptr<PluginInstance> owned(record);
    WindowOwner window{record->window};
    record->app->releaseFireworksAppApi();
    instance->pdata = nullptr;
    globals.instance = nullptr;
    globals.resizePending = false;
    globals.pointerInside = false;
    globals.lastPress = PluginGlobals::Press{};
    if (ScriptableObject* object = record->scriptable) {
        // The page may keep the object after the instance: it answers nothing from now on.
        object->detach();
        BrowserReleaseObject(object);
    }
    return NPERR_NO_ERROR;
}

NPError NPP_SetWindow(NPP instance, NPWindow* window) {
    PluginInstance* record = PluginInstanceFromNpp(instance);
    if (record == nullptr) return NPERR_INVALID_INSTANCE_ERROR;
    PluginGlobals& globals = ThePluginGlobals();
    // Only the window record is forgotten: the last window size, the offscreen buffer and the
    // application's view size stay.
    if (window == nullptr) {
        globals.window = NPWindow{};
        globals.windowCallback = NPSetWindowCallbackStruct{};
        return NPERR_NO_ERROR;
    }
    // Larger values would not fit the signed sizes below: 2147483647 passes, 2147483648 is
    // refused. Nothing has been stored yet, so the earlier record survives a refusal.
    if (window->width > INT32_MAX || window->height > INT32_MAX) return NPERR_INVALID_PARAM;
    globals.window = *window;
    // The browser's callback record lives only for the call: its display and visual are kept,
    // the pointer is not.
    globals.window.ws_info = nullptr;
    globals.windowCallback = window->ws_info != nullptr
                                 ? *static_cast<const NPSetWindowCallbackStruct*>(window->ws_info)
                                 : NPSetWindowCallbackStruct{};
    const WindowSize size{static_cast<int32_t>(window->width),
                          static_cast<int32_t>(window->height)};
    // A window of 0 by 30 keeps the previous buffer and size, though the application is still told
    // 0 by 30 below.
    if (size.width != 0 && size.height != 0) {
        globals.windowSize = size;
        globals.offscreen->setSize(size.width, size.height);
        globals.offscreen->fitToSize();
    }
    if (AnyMouseButtonDown()) {
        // The call succeeds without telling the application; the timer passes the size on once the
        // buttons are up.
        globals.resizePending = true;
        return NPERR_NO_ERROR;
    }
    record->app->setViewSize(size);
    return NPERR_NO_ERROR;
}

NPError NPP_GetValue(NPP instance, NPPVariable variable, void* value) {
    if (value == nullptr) return NPERR_INVALID_PARAM;
    switch (variable) {
        case NPPVpluginNameString:
            *static_cast<const char**>(value) = kPluginName;
            return NPERR_NO_ERROR;
        case NPPVpluginDescriptionString:
            *static_cast<const char**>(value) = kPluginDescription;
            return NPERR_NO_ERROR;
        case NPPVpluginScriptableNPObject:
            // Only the object needs a live instance; the name and description are answered without
            // one.
            break;
        default:
            return NPERR_GENERIC_ERROR;
    }
    PluginInstance* record = PluginInstanceFromNpp(instance);
    if (record == nullptr) return NPERR_INVALID_INSTANCE_ERROR;
    // One object serves the instance for its whole life. The first call leaves two references, the
    // record's and the caller's; each later call adds one for its caller, and NPP_Destroy drops
    // the record's.
    if (record->scriptable == nullptr) {
        // The browser makes the object through the class's allocate; the plug-in keeps the
        // reference the browser gives with it until the instance goes.
        NPObject* object = BrowserCreateObject(instance, ScriptableObject::npClass());
        if (object == nullptr) return NPERR_GENERIC_ERROR;
        // The cast below holds only for an object of this class; another is given back and not
        // kept, so a later call tries again.
        if (object->_class != ScriptableObject::npClass()) {
            BrowserReleaseObject(object);
            return NPERR_GENERIC_ERROR;
        }
        record->scriptable = static_cast<ScriptableObject*>(object);
    }
    // The caller's own reference.
    BrowserRetainObject(record->scriptable);
    *static_cast<NPObject**>(value) = record->scriptable;
    return NPERR_NO_ERROR;
}

int16_t NPP_HandleEvent(NPP instance, void* event) {
    PluginInstance* record = PluginInstanceFromNpp(instance);
    // 0 tells the browser that the event was not handled.
    if (record == nullptr || event == nullptr) return 0;
    return record->window->handleEvent(event) ? 1 : 0;
}
