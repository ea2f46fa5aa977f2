// PlayerHost: what stands between the player's window and the application, as the plug-in stands
// between the page and it. It makes the application on the window and becomes the window's
// client in its place, handing it the frames, the pointer and the menu commands (UiEvents of kind
// UiEventCommand with the MenuCommands ids), ticking it on the window's timer and draining its
// events. The host keeps what a page would: one show in the window at a time (opening a file
// replaces it, closing leaves an empty show), the File menu's dialogs, Play/Pause and the space
// key turned into the application's Play or Pause, and the question whether to save the show's
// changes before quitting.
#pragma once

#include <functional>
#include <string>

#include "ShowFileOpening.h"
#include "platform/PixelWindowClientApi.h"

class PixelWindowApi;

// The host's own items beside the application's commands (ids below 1,024): the File menu's
// Close, which empties the window, and the Play menu's Play/Pause.
inline constexpr int32_t kCloseShowCommandId = 106;
inline constexpr int32_t kPlayPauseCommandId = 107;

class PlayerHost final : public PixelWindowClientApi {
public:
    // What a file dialog asks for: the file types (FileDialogs' filter text), the title and the
    // extension a name without one gets.
    struct FileChoice {
        const wchar_t* filter;
        const wchar_t* title;
        const wchar_t* extension;
    };
    enum class Answer { Save, Discard, Cancel };
    // Asks the user whether to save the show's changes.
    using AskToSave = std::function<Answer()>;
    // Ends the run.
    using Quit = std::function<void()>;

    // The application on the window, which it does not own, with an empty show; started() tells
    // whether the application could be made.
    PlayerHost(PixelWindowApi* window, AskToSave askToSave, Quit quit);
    PlayerHost(const PlayerHost&) = delete;
    PlayerHost& operator=(const PlayerHost&) = delete;
    ~PlayerHost() override;

    [[nodiscard]] bool started() const { return app_ != nullptr; }
    [[nodiscard]] FireworksAppApi& app() const { return *app_; }

    // Empty when the show opened in place of the one shown; else the localised message, the show
    // shown staying.
    std::string openShow(const std::string& path);
    // 1 when the show cannot be written there.
    Result saveShow(const std::string& path);
    void closeShow();
    // The application's Play or Pause, as the show plays or not.
    void togglePlaying();
    [[nodiscard]] bool hasUnsavedChanges() const;
    // Quits, after asking to save unsaved changes; the show stays when that is cancelled or the
    // saving did not happen.
    void quitUnlessKept();
    // The application's tick, its events taken.
    void tick();

    // PixelWindowClientApi.
    void render(const Pixmap& pixmap) override;
    int32_t cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) override;
    void onUiEvent(const UiEvent& event) override;

private:
    // Carries out the host's own part of a command; false for a command of the application's.
    bool runHostCommand(int32_t commandId);
    // The active show's file; empty for a show not opened from or saved to one.
    [[nodiscard]] std::string showPath() const;
    void showReplaced();
    void sendCommand(int32_t commandId);
    // The dialogs of the File menu and of the cue-marker import; false when cancelled. A save
    // dialog starts in the suggested path's folder with its file name.
    bool chooseFileToOpen(const FileChoice& choice, std::string* path) const;
    bool chooseFileToSave(const FileChoice& choice, const std::wstring& suggested,
                          std::string* path) const;
    [[nodiscard]] FireworksApp& fireworksApp() const { return *app_->fireworksApp(); }

    PixelWindowApi* window_;
    OwnedFireworksApp app_;
    AskToSave askToSave_;
    Quit quit_;
    // The show's counts when it was opened or saved: its changes, and the updates of its items,
    // which pasting moves too.
    struct ChangeCounts {
        int32_t changes = 0;
        int32_t updates = 0;
        bool operator==(const ChangeCounts&) const = default;
    };
    [[nodiscard]] ChangeCounts changeCounts() const;

    WindowSize viewSize_{};
    ChangeCounts saved_;
};
