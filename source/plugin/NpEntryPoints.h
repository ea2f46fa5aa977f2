// NpEntryPoints: the four functions a browser looks up in the plug-in library by name, with C
// linkage. NP_GetEntryPoints fills the plug-in's table; NP_Initialize keeps a copy of the
// browser's table and NP_Shutdown clears it, so nothing the plug-in holds points into a table
// that stays the browser's; NP_GetMIMEDescription names what the plug-in plays.
#pragma once

#include "plugin/Npapi.h"

extern "C" {

// Finds the data directory, opens the log and fills the table (version 19: new, destroy,
// set-window, event and get-value); NPERR_INVALID_FUNCTABLE_ERROR for no table.
NPError NP_GetEntryPoints(NPPluginFuncs* pluginFuncs);
// NPERR_INVALID_FUNCTABLE_ERROR for no table or one without its set-value function,
// NPERR_INCOMPATIBLE_VERSION_ERROR for a version field above 255; a refused table leaves the
// one kept before in place.
NPError NP_Initialize(NPNetscapeFuncs* browserFuncs);
NPError NP_Shutdown();
// "application/x-vnd-vlst-player", show files of the extension "zes".
const char* NP_GetMIMEDescription();
}
