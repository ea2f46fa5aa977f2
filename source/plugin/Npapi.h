// Npapi: the browser plug-in interface as a Linux browser speaks it: the instance and window
// records, scriptable objects and their variants, the browser's and the plug-in's function
// tables, and the numbers of the variables and errors. The records keep the field order of the
// interface, so that a table filled by a browser reads the same here; only the entries the
// plug-in calls or fills are typed, the others are kept as untyped slots. The X types of the
// window's callback record are kept as untyped pointers, so that the system's own names stay
// clear of Xlib's; the events, XEvent records, are read where Xlib is included.
#pragma once

#include <cstdint>

using NPError = int16_t;
using NPBool = uint8_t;
using NPUTF8 = char;
using NPMIMEType = char*;
// An interned name the browser hands out; only the browser reads it.
using NPIdentifier = void*;

enum NPErrorCode : NPError {
    NPERR_NO_ERROR = 0,
    NPERR_GENERIC_ERROR = 1,
    NPERR_INVALID_INSTANCE_ERROR = 2,
    NPERR_INVALID_FUNCTABLE_ERROR = 3,
    NPERR_OUT_OF_MEMORY_ERROR = 5,
    NPERR_INCOMPATIBLE_VERSION_ERROR = 8,
    NPERR_INVALID_PARAM = 9,
};

// The plug-in table's version, and the highest major version of the browser's table accepted.
inline constexpr uint16_t kNpPluginFuncsVersion = 19;
inline constexpr uint16_t kNpHighestBrowserMajorVersion = 255;

// One plug-in instance: the plug-in's private data and the browser's.
struct NPP_t {
    void* pdata;
    void* ndata;
};
using NPP = NPP_t*;

struct NPSavedData {
    int32_t len;
    void* buf;
};

struct NPRect {
    uint16_t top;
    uint16_t left;
    uint16_t bottom;
    uint16_t right;
};

enum NPWindowType : int32_t { NPWindowTypeWindow = 1, NPWindowTypeDrawable = 2 };

// Where the instance draws in the page: its origin in the drawable the browser paints it into,
// its size, and the X display and visual of that drawable (ws_info, an NPSetWindowCallbackStruct
// of the browser's, valid during the set-window call).
struct NPWindow {
    void* window;
    int32_t x;
    int32_t y;
    uint32_t width;
    uint32_t height;
    NPRect clipRect;
    void* ws_info;
    NPWindowType type;
};

struct NPSetWindowCallbackStruct {
    int32_t type;
    void* display;           // Display*
    void* visual;            // Visual*
    unsigned long colormap;  // Colormap
    unsigned int depth;
};

// What the plug-in tells the browser (set-value) and what the browser asks of it (get-value).
enum NPPVariable : int32_t {
    NPPVpluginNameString = 1,
    NPPVpluginDescriptionString = 2,
    NPPVpluginWindowBool = 3,
    NPPVpluginTransparentBool = 4,
    NPPVpluginScriptableNPObject = 15,
};

// What the plug-in asks of the browser: the page element that holds the instance.
enum NPNVariable : int32_t {
    NPNVWindowNPObject = 15,
    NPNVPluginElementNPObject = 16,
};

struct NPString {
    const NPUTF8* UTF8Characters;
    uint32_t UTF8Length;  // bytes, no terminator
};

struct NPObject;

enum NPVariantType : int32_t {
    NPVariantType_Void = 0,
    NPVariantType_Null = 1,
    NPVariantType_Bool = 2,
    NPVariantType_Int32 = 3,
    NPVariantType_Double = 4,
    NPVariantType_String = 5,
    NPVariantType_Object = 6,
};

// A script value: a string result's characters are browser memory, which the browser frees.
struct NPVariant {
    NPVariantType type;
    union {
        bool boolValue;
        int32_t intValue;
        double doubleValue;
        NPString stringValue;
        NPObject* objectValue;
    } value;
};

struct NPClass;

using NPAllocateFunctionPtr = NPObject* (*)(NPP npp, NPClass* aClass);
using NPDeallocateFunctionPtr = void (*)(NPObject* npobj);
using NPInvalidateFunctionPtr = void (*)(NPObject* npobj);
using NPHasMethodFunctionPtr = bool (*)(NPObject* npobj, NPIdentifier name);
using NPInvokeFunctionPtr = bool (*)(NPObject* npobj, NPIdentifier name, const NPVariant* args,
                                     uint32_t argCount, NPVariant* result);
using NPInvokeDefaultFunctionPtr = bool (*)(NPObject* npobj, const NPVariant* args,
                                            uint32_t argCount, NPVariant* result);
using NPHasPropertyFunctionPtr = bool (*)(NPObject* npobj, NPIdentifier name);
using NPGetPropertyFunctionPtr = bool (*)(NPObject* npobj, NPIdentifier name, NPVariant* result);
using NPSetPropertyFunctionPtr = bool (*)(NPObject* npobj, NPIdentifier name,
                                          const NPVariant* value);
using NPRemovePropertyFunctionPtr = bool (*)(NPObject* npobj, NPIdentifier name);
using NPEnumerationFunctionPtr = bool (*)(NPObject* npobj, NPIdentifier** value, uint32_t* count);
using NPConstructFunctionPtr = bool (*)(NPObject* npobj, const NPVariant* args, uint32_t argCount,
                                        NPVariant* result);

inline constexpr uint32_t kNpClassStructVersion = 3;

struct NPClass {
    uint32_t structVersion;
    NPAllocateFunctionPtr allocate;
    NPDeallocateFunctionPtr deallocate;
    NPInvalidateFunctionPtr invalidate;
    NPHasMethodFunctionPtr hasMethod;
    NPInvokeFunctionPtr invoke;
    NPInvokeDefaultFunctionPtr invokeDefault;
    NPHasPropertyFunctionPtr hasProperty;
    NPGetPropertyFunctionPtr getProperty;
    NPSetPropertyFunctionPtr setProperty;
    NPRemovePropertyFunctionPtr removeProperty;
    NPEnumerationFunctionPtr enumerate;
    NPConstructFunctionPtr construct;
};

struct NPObject {
    NPClass* _class;
    uint32_t referenceCount;
};

// The browser's functions, in the order of its table.
using NPNUnusedFunc = void (*)();
using NPN_MemAllocProcPtr = void* (*)(uint32_t size);
using NPN_MemFreeProcPtr = void (*)(void* ptr);
using NPN_GetValueProcPtr = NPError (*)(NPP instance, NPNVariable variable, void* value);
using NPN_SetValueProcPtr = NPError (*)(NPP instance, NPPVariable variable, void* value);
using NPN_InvalidateRectProcPtr = void (*)(NPP instance, NPRect* rect);
using NPN_GetStringIdentifierProcPtr = NPIdentifier (*)(const NPUTF8* name);
using NPN_UTF8FromIdentifierProcPtr = NPUTF8* (*)(NPIdentifier identifier);
using NPN_CreateObjectProcPtr = NPObject* (*)(NPP npp, NPClass* aClass);
using NPN_RetainObjectProcPtr = NPObject* (*)(NPObject* obj);
using NPN_ReleaseObjectProcPtr = void (*)(NPObject* obj);
using NPN_InvokeProcPtr = bool (*)(NPP npp, NPObject* obj, NPIdentifier methodName,
                                   const NPVariant* args, uint32_t argCount, NPVariant* result);
using NPN_ReleaseVariantValueProcPtr = void (*)(NPVariant* variant);
using NPN_SetExceptionProcPtr = void (*)(NPObject* obj, const NPUTF8* message);
using NPN_TimerFunc = void (*)(NPP instance, uint32_t timerId);
// The browser's timer id, 0 when it made none.
using NPN_ScheduleTimerProcPtr = uint32_t (*)(NPP instance, uint32_t intervalMs, NPBool repeat,
                                              NPN_TimerFunc timerFunc);
using NPN_UnscheduleTimerProcPtr = void (*)(NPP instance, uint32_t timerId);

struct NPNetscapeFuncs {
    uint16_t size;     // bytes
    uint16_t version;  // major version in the high byte
    NPNUnusedFunc geturl;
    NPNUnusedFunc posturl;
    NPNUnusedFunc requestread;
    NPNUnusedFunc newstream;
    NPNUnusedFunc write;
    NPNUnusedFunc destroystream;
    NPNUnusedFunc status;
    NPNUnusedFunc uagent;
    NPN_MemAllocProcPtr memalloc;
    NPN_MemFreeProcPtr memfree;
    NPNUnusedFunc memflush;
    NPNUnusedFunc reloadplugins;
    NPNUnusedFunc getJavaEnv;
    NPNUnusedFunc getJavaPeer;
    NPNUnusedFunc geturlnotify;
    NPNUnusedFunc posturlnotify;
    NPN_GetValueProcPtr getvalue;
    NPN_SetValueProcPtr setvalue;
    NPN_InvalidateRectProcPtr invalidaterect;
    NPNUnusedFunc invalidateregion;
    NPNUnusedFunc forceredraw;
    NPN_GetStringIdentifierProcPtr getstringidentifier;
    NPNUnusedFunc getstringidentifiers;
    NPNUnusedFunc getintidentifier;
    NPNUnusedFunc identifierisstring;
    NPN_UTF8FromIdentifierProcPtr utf8fromidentifier;
    NPNUnusedFunc intfromidentifier;
    NPN_CreateObjectProcPtr createobject;
    NPN_RetainObjectProcPtr retainobject;
    NPN_ReleaseObjectProcPtr releaseobject;
    NPN_InvokeProcPtr invoke;
    NPNUnusedFunc invokeDefault;
    NPNUnusedFunc evaluate;
    NPNUnusedFunc getproperty;
    NPNUnusedFunc setproperty;
    NPNUnusedFunc removeproperty;
    NPNUnusedFunc hasproperty;
    NPNUnusedFunc hasmethod;
    NPN_ReleaseVariantValueProcPtr releasevariantvalue;
    NPN_SetExceptionProcPtr setexception;
    // Entries of later browsers: a table holds them only where its size covers them.
    NPNUnusedFunc pushpopupsenabledstate;
    NPNUnusedFunc poppopupsenabledstate;
    NPNUnusedFunc enumerate;
    NPNUnusedFunc pluginthreadasynccall;
    NPNUnusedFunc construct;
    NPNUnusedFunc getvalueforurl;
    NPNUnusedFunc setvalueforurl;
    NPNUnusedFunc getauthenticationinfo;
    NPN_ScheduleTimerProcPtr scheduletimer;
    NPN_UnscheduleTimerProcPtr unscheduletimer;
};

// The plug-in's functions, which NP_GetEntryPoints fills.
using NPP_NewProcPtr = NPError (*)(NPMIMEType pluginType, NPP instance, uint16_t mode, int16_t argc,
                                   char* argn[], char* argv[], NPSavedData* saved);
using NPP_DestroyProcPtr = NPError (*)(NPP instance, NPSavedData** save);
using NPP_SetWindowProcPtr = NPError (*)(NPP instance, NPWindow* window);
using NPP_HandleEventProcPtr = int16_t (*)(NPP instance, void* event);
using NPP_GetValueProcPtr = NPError (*)(NPP instance, NPPVariable variable, void* value);
using NPPUnusedFunc = void (*)();

struct NPPluginFuncs {
    uint16_t size;
    uint16_t version;
    NPP_NewProcPtr newp;
    NPP_DestroyProcPtr destroy;
    NPP_SetWindowProcPtr setwindow;
    NPPUnusedFunc newstream;
    NPPUnusedFunc destroystream;
    NPPUnusedFunc asfile;
    NPPUnusedFunc writeready;
    NPPUnusedFunc write;
    NPPUnusedFunc print;
    NPP_HandleEventProcPtr event;
    NPPUnusedFunc urlnotify;
    void* javaClass;
    NPP_GetValueProcPtr getvalue;
    NPPUnusedFunc setvalue;
};
