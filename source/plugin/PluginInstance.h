// PluginInstance: the record of the plug-in's one instance, which the instance's private data
// points at, and the instance handlers of the plug-in's function table. The record owns the
// instance's window and application; the scriptable object is the browser's, the record holds
// the plug-in's reference to it.
#pragma once

#include <cstdint>

#include "plugin/Npapi.h"

class FireworksAppApi;
class MozillaPixelWindow;
struct ScriptableObject;

// Marks a live record: private data that does not begin with it is no record of this plug-in.
inline constexpr int32_t kPluginInstanceMagic = 0x1234567;
// The animation timer's interval: the application's clock and drawing run on it.
inline constexpr uint32_t kAnimationTimerIntervalMs = 10;

struct PluginInstance {
    int32_t magic = kPluginInstanceMagic;
    MozillaPixelWindow* window = nullptr;
    FireworksAppApi* app = nullptr;
    ScriptableObject* scriptable = nullptr;
};

// The record of a live instance, null for anything else.
PluginInstance* PluginInstanceFromNpp(NPP instance);
// The record of the live instance, null while there is none.
PluginInstance* LivePluginInstance();

// One instance at a time: a second is refused while the first lives (its timer id is held).
NPError NPP_New(NPMIMEType pluginType, NPP instance, uint16_t mode, int16_t argc, char* argn[],
                char* argv[], NPSavedData* saved);
NPError NPP_Destroy(NPP instance, NPSavedData** save);
NPError NPP_SetWindow(NPP instance, NPWindow* window);
// Variables 1 and 2 (name and description), and 15, the scriptable object, made on first use.
NPError NPP_GetValue(NPP instance, NPPVariable variable, void* value);
// The browser's events for the instance, XEvent records; 1 for an event the instance used.
int16_t NPP_HandleEvent(NPP instance, void* event);
