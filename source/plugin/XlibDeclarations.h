// XlibDeclarations: Xlib's declarations, for the plug-in's X events and drawing and their tests.
// The system has a Pixmap and a KeyCode of its own, so Xlib's are XPixmap and XKeyCode here.
// Include this header after the system's, in a block of its own: Xlib's macros (None, True,
// Status, KeyPress, ...) would rename what a header included after it declares.
#pragma once

#define Pixmap XPixmap
#define KeyCode XKeyCode
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef KeyCode
#undef Pixmap
