// PlayerHost: the application on the player's window, the host's commands and its dialogs.
#include "PlayerHost.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/AppEvent.h"
#include "app/FireworksApp.h"
#include "app/MenuCommands.h"
#include "engine/FireworksEngineApi.h"
#include "platform/DataDirectory.h"
#include "platform/FileDialogs.h"
#include "platform/PixelWindowApi.h"
#include "platform/Utf8WcsPath.h"
#include "platform/WindowApi.h"
#include "values/Symbol.h"

namespace {

constexpr PlayerHost::FileChoice kShowToOpen{L"Shows\\*.zes\\All files\\*.*\\", L"Open a show",
                                             L"zes"};
constexpr PlayerHost::FileChoice kShowToSave{kShowToOpen.filter, L"Save the show", L"zes"};
constexpr PlayerHost::FileChoice kVideoToSave{L"Videos\\*.avi\\", L"Record the show to a video",
                                              L"avi"};
constexpr PlayerHost::FileChoice kCuePointsToOpen{L"WAV files\\*.wav\\All files\\*.*\\",
                                                  L"Import cue markers from a WAV file", L"wav"};

WindowSize ClientSizeOf(PixelWindowApi* window) {
    return window->windowApi() != nullptr ? window->windowApi()->clientSize() : WindowSize{};
}

}  // namespace

PlayerHost::PlayerHost(PixelWindowApi* window, AskToSave askToSave, Quit quit)
    : window_(window),
      app_(NewPlayerApp(window, ClientSizeOf(window))),
      askToSave_(std::move(askToSave)),
      quit_(std::move(quit)) {
    if (app_ == nullptr) return;
    // The application made itself the window's client; the host stands before it.
    window_->setClient(this);
    app_->newShow();
    showReplaced();
}

PlayerHost::~PlayerHost() {
    window_->clearClient();
}

PlayerHost::ChangeCounts PlayerHost::changeCounts() const {
    const ShowId show = app_->activeShowId();
    return {app_->showChangeCount(show), app_->fireworksEngineApi()->scriptUpdateCount(show)};
}

void PlayerHost::showReplaced() {
    saved_ = changeCounts();
    window_->invalidate();
}

std::string PlayerHost::openShow(const std::string& path) {
    const ShowId shown = app_->activeShowId();
    OpenedShowFile opened = OpenShowFile(*app_, path);
    if (!opened.message.empty()) return std::move(opened.message);
    if (shown != ShowIdNull) app_->closeShow(shown);
    app_->setActiveShow(opened.show);
    showReplaced();
    return {};
}

Result PlayerHost::saveShow(const std::string& path) {
    const ShowId show = app_->activeShowId();
    OpenShow* record = app_->fireworksApp()->openShowFor(show);
    if (record == nullptr ||
        record->saveToFile(*app_->fireworksEngineApi(), Utf8WcsFromBytes(path).c_str()) != Ok) {
        return 1;
    }
    saved_ = changeCounts();
    return Ok;
}

void PlayerHost::closeShow() {
    const ShowId shown = app_->activeShowId();
    app_->newShow();
    if (shown != ShowIdNull) app_->closeShow(shown);
    showReplaced();
}

std::string PlayerHost::showPath() const {
    const Symbol* name = app_->showPathname(app_->activeShowId());
    return name != nullptr ? BytesFromUtf8Wcs(name->name) : std::string();
}

bool PlayerHost::hasUnsavedChanges() const {
    // Edits of the launch positions and cue markers leave the engine's counts as they were.
    const OpenShow* record = app_->fireworksApp()->openShowFor(app_->activeShowId());
    return changeCounts() != saved_ || (record != nullptr && record->appStateChangedSinceSaved());
}

void PlayerHost::sendCommand(int32_t commandId) {
    UiEvent command;
    command.kind = UiEventCommand;
    command.commandId = commandId;
    app_->pixelWindowClientApi()->onUiEvent(command);
}

void PlayerHost::togglePlaying() {
    const bool playing = app_->fireworksEngineApi()->isPlaying(app_->activeShowId());
    sendCommand(playing ? MenuCommandFilePause : MenuCommandFilePlay);
}

void PlayerHost::quitUnlessKept() {
    if (hasUnsavedChanges()) {
        const Answer answer = askToSave_();
        if (answer == Answer::Cancel) return;
        if (answer == Answer::Save) {
            runHostCommand(MenuCommandFileSave);
            if (hasUnsavedChanges()) return;
        }
    }
    quit_();
}

void PlayerHost::tick() {
    app_->tick();
    // Nothing here waits on the application's events; they are taken as the page takes them.
    AppEvent event;
    while (app_->eventPending()) app_->nextEvent(&event);
}

bool PlayerHost::chooseFileToOpen(const FileChoice& choice, std::string* path) const {
    wchar_t chosen[kDataDirectoryCapacity] = {};
    if (OpenFileDialog(chosen, kDataDirectoryCapacity, window_->windowInternalApi(), choice.filter,
                       nullptr, choice.title, choice.extension) != Ok) {
        return false;
    }
    *path = BytesFromUtf8Wcs(chosen);
    return true;
}

bool PlayerHost::chooseFileToSave(const FileChoice& choice, const std::wstring& suggested,
                                  std::string* path) const {
    wchar_t chosen[kDataDirectoryCapacity] = {};
    const std::filesystem::path place(BytesFromUtf8Wcs(suggested));
    const std::wstring folder = Utf8WcsFromBytes(place.parent_path().string());
    const std::wstring name = Utf8WcsFromBytes(place.filename().string());
    if (SaveFileDialog(chosen, kDataDirectoryCapacity, window_->windowInternalApi(), choice.filter,
                       folder.empty() ? nullptr : folder.c_str(), choice.title, choice.extension,
                       name.c_str()) != Ok) {
        return false;
    }
    *path = BytesFromUtf8Wcs(chosen);
    return true;
}

bool PlayerHost::runHostCommand(int32_t commandId) {
    const ShowId show = app_->activeShowId();
    std::string path;
    switch (commandId) {
        case MenuCommandFileOpen:
            if (chooseFileToOpen(kShowToOpen, &path)) {
                if (const std::string message = openShow(path); !message.empty())
                    std::fprintf(stderr, "fireworks-player: %s\n", message.c_str());
            }
            return true;
        case MenuCommandFileSave:
            if (path = showPath(); !path.empty()) {
                saveShow(path);
                return true;
            }
            [[fallthrough]];
        case MenuCommandFileSaveAs: {
            const std::string shown = showPath();
            if (chooseFileToSave(kShowToSave, shown.empty() ? L"Show" : Utf8WcsFromBytes(shown),
                                 &path)) {
                saveShow(path);
            }
            return true;
        }
        case MenuCommandFileMakeVideo:
            if (chooseFileToSave(kVideoToSave, fireworksApp().defaultVideoPath(show), &path))
                fireworksApp().makeVideo(show, Utf8WcsFromBytes(path).c_str());
            return true;
        case MenuCommandShowImportCueMarkersFromWavFile:
            if (chooseFileToOpen(kCuePointsToOpen, &path))
                fireworksApp().importCueMarkersFromWavFile(show, Utf8WcsFromBytes(path).c_str());
            return true;
        case kCloseShowCommandId:
            closeShow();
            return true;
        case kPlayPauseCommandId:
            togglePlaying();
            return true;
        default:
            return false;
    }
}

void PlayerHost::render(const Pixmap& pixmap) {
    const WindowSize size{pixmap.width, pixmap.height};
    if (size.width != viewSize_.width || size.height != viewSize_.height) {
        if (app_->setViewSize(size) == Ok) viewSize_ = size;
    }
    app_->pixelWindowClientApi()->render(pixmap);
}

int32_t PlayerHost::cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) {
    return app_->pixelWindowClientApi()->cursorShape(modifiers, buttons, point);
}

void PlayerHost::onUiEvent(const UiEvent& event) {
    if (event.kind == UiEventCloseRequest) {
        quitUnlessKept();
        return;
    }
    if (event.kind == UiEventKey && event.down != 0 && event.keyCode == KeySpace) {
        togglePlaying();
        return;
    }
    if (event.kind == UiEventCommand && runHostCommand(event.commandId)) return;
    app_->pixelWindowClientApi()->onUiEvent(event);
}
