// ShowFileOpening: the application of the player program, and a show file opened in it as the
// page opens one: the file read (gzip-compressed or plain) and handed to the application's
// open-show request, which the application's ticks carry out while the engine fetches the
// fireworks the show's list names from the definition library. The opened show becomes the
// active one, under the file's path. What goes wrong is told by the keyed message the application
// gives for it, localised.
#pragma once

#include <memory>
#include <string>

#include "app/FireworksAppApi.h"

class PixelWindowApi;

struct FireworksAppReleaser {
    void operator()(FireworksAppApi* app) const { app->releaseFireworksAppApi(); }
};
using OwnedFireworksApp = std::unique_ptr<FireworksAppApi, FireworksAppReleaser>;

// The application with its engine on the window (null: none, the view of the size) and the
// translations of the table; null when the engine cannot be made.
[[nodiscard]] OwnedFireworksApp NewPlayerApp(PixelWindowApi* window, WindowSize size);

struct OpenedShowFile {
    ShowId show = ShowIdNull;
    // Empty when the show opened; else the localised message as UTF-8 bytes.
    std::string message;
};

// Opens the file in the application, whose other shows stay as they are.
[[nodiscard]] OpenedShowFile OpenShowFile(FireworksAppApi& app, const std::string& path);
