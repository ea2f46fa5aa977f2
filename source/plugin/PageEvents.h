// PageEvents: the application's events, and the plug-in's own, delivered to the page by calling
// its element's "pluginEvent" function with the event's five values: the kind's name (a string),
// the show id, the two further values and the launch position or item id (int32 each).
#pragma once

#include "plugin/Npapi.h"

struct AppEvent;

// False, with a log line, when the browser could not call the page.
bool DeliverPageEvent(NPP instance, const AppEvent& event);
// Tells the page to hide its menus: the user pressed a key or clicked in the instance.
bool DeliverHideMenusEvent(NPP instance);
