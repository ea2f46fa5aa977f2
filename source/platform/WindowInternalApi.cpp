// WindowInternalApi: the default close request and the release of the capture.
#include "platform/WindowInternalApi.h"

#include "platform/Win32Input.h"
#include "values/Log.h"

void WindowInternalApi::onCloseRequest() {
    LogWcs(L"Close request ignored.\n");
}

WindowInternalApi::~WindowInternalApi() {
    if (MouseCaptureWindow() == this) SetMouseCaptureWindow(nullptr);
}
