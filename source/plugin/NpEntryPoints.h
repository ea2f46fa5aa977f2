// NpEntryPoints: the functions a Linux browser looks up in the plug-in library by name, with C
// linkage. The browser asks NP_GetMIMEDescription and NP_GetValue what the plug-in is, possibly
// before anything else, and hands both tables to NP_Initialize, which fills the plug-in's;
// NP_GetEntryPoints fills it alone, for hosts that ask for it. NP_Initialize keeps a copy of the
// browser's table and NP_Shutdown clears it, so nothing the plug-in holds points into a table
// that stays the browser's.
#pragma once

#include "plugin/Npapi.h"

extern "C" {

// Finds the data directory, opens the log and fills the table (version 19: new, destroy,
// set-window, event and get-value, its size the table's); NPERR_INVALID_FUNCTABLE_ERROR for no
// table.
NPError NP_GetEntryPoints(NPPluginFuncs* pluginFuncs);
// NPERR_INVALID_FUNCTABLE_ERROR for no browser table or one without its set-value function,
// NPERR_INCOMPATIBLE_VERSION_ERROR for a version field above 255, then
// NPERR_INVALID_FUNCTABLE_ERROR for no plug-in table; a refused call leaves the browser's table
// kept before in place. Fills the plug-in's table as NP_GetEntryPoints does. The system's timers
// run on the browser's own when its table offers them.
NPError NP_Initialize(NPNetscapeFuncs* browserFuncs, NPPluginFuncs* pluginFuncs);
// The plug-in's name (NPPVpluginNameString) and description (NPPVpluginDescriptionString) as
// constant texts; NPERR_INVALID_PARAM for other variables and for no value.
NPError NP_GetValue(void* unused, NPPVariable variable, void* value);
NPError NP_Shutdown();
// "application/x-vnd-vlst-player", show files of the extension "zes".
const char* NP_GetMIMEDescription();
}
