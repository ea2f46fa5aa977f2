// DummyPixelWindow: the shared instance and the operations with outputs.
#include "platform/DummyPixelWindow.h"

void DummyPixelWindow::destroy() {
    // The shared window is a function-local static, so deleting it would be undefined behaviour;
    // any other instance must have been made with new.
    if (this == &TheDummyPixelWindow()) return;
    delete this;
}

Result DummyPixelWindow::menuItemInfo(int32_t, int32_t, int32_t* commandId, wchar_t* text,
                                      int32_t capacity) const {
    if (commandId != nullptr) *commandId = 0;
    // A capacity of 0 writes nothing, as even the terminator needs one character.
    if (text != nullptr && capacity > 0) text[0] = 0;
    return Ok;
}

Result DummyPixelWindow::findMenuItem(int32_t, int32_t, int32_t* position) const {
    if (position != nullptr) *position = 0;
    return Ok;
}

DummyPixelWindow& TheDummyPixelWindow() {
    static DummyPixelWindow window;
    return window;
}
