// PlayerHost: what stands between the player's window and the application, as the plug-in stands
// between the page and it. It makes the application on the window and becomes the window's
// client in its place, handing it the frames, the pointer and the menu commands (UiEvents of kind
// UiEventCommand with the MenuCommands ids), ticking it on the window's timer and taking its
// events as the page takes them. The host keeps what a page would: one show in the window at a
// time (opening a file replaces it, closing leaves an empty show), the File menu's dialogs, the
// question whether to save the show's changes before they would be lost (opening another show or
// the same again, closing, quitting), every error of opening, saving, recording and importing
// told in a message dialog and on one line of the message stream, a video of the show recorded
// with its progress shown and Cancel at hand, the dialog of the launch position the application
// asks to have edited, Play/Pause and the space key turned into the application's Play or Pause,
// the window's title and the Shows menu naming the show's file with a mark for unsaved changes,
// and the menu items greyed that cannot act.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "PlayerDialogs.h"
#include "PlayerMenus.h"
#include "RecordingFiles.h"
#include "RecordingProgress.h"
#include "ShowFileOpening.h"
#include "platform/HiResTimer.h"
#include "platform/PixelWindowClientApi.h"

class PixelWindowApi;
class VideoRecording;

class PlayerHost final : public PixelWindowClientApi {
public:
    // What a file dialog asks for: the file types (FileDialogs' filter text), the title and the
    // extension a name without one gets.
    struct FileChoice {
        const wchar_t* filter;
        const wchar_t* title;
        const wchar_t* extension;
    };
    using Answer = PlayerDialogsApi::Answer;
    // Ends the run.
    using Quit = std::function<void()>;

    // The application on the window, which it does not own, with an empty show; started() tells
    // whether the application could be made. The dialogs and the message stream (the terminal's
    // standard error) must outlive the host.
    PlayerHost(PixelWindowApi* window, PlayerDialogsApi& dialogs, Quit quit, std::FILE* messages);
    PlayerHost(const PlayerHost&) = delete;
    PlayerHost& operator=(const PlayerHost&) = delete;
    ~PlayerHost() override;

    [[nodiscard]] bool started() const { return app_ != nullptr; }
    [[nodiscard]] FireworksAppApi& app() const { return *app_; }

    // Empty when the show opened in place of the one shown; else the localised message, the show
    // shown staying. Neither asks nor tells anything.
    std::string openShow(const std::string& path);
    // 1, with the error told and the show's changes still unsaved, when it cannot be written.
    Result saveShow(const std::string& path);
    // An empty show in place of the one shown (a recording of it stopped first).
    void closeShow();
    // The application's Play or Pause, as the show plays or not.
    void togglePlaying();
    [[nodiscard]] bool hasUnsavedChanges() const;
    // Quits, after asking to save unsaved changes; the show stays when that is cancelled or the
    // saving did not happen.
    void quitUnlessKept();
    // The application's tick, its events taken, the recording followed and the window's title and
    // menus brought up to date.
    void tick();
    [[nodiscard]] bool recording() const { return video_ != nullptr; }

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
    // The localised message on the message stream and in a message dialog.
    void report(const std::string& message);
    // True when the show shown may be replaced: it has no unsaved changes, or the user saved
    // them or chose to drop them; false when the question was cancelled or the saving failed.
    bool changesSavedOrDropped();
    // The File menu's Save: to the show's file, else to the one the save dialog chooses; true when
    // the show was saved.
    bool saveToItsFile();
    bool saveAs();
    void openChosenShow();
    void importCueMarkers();
    // Make Video: the recording of the show into the file the save dialog chose, followed after
    // each tick until it is done, fails or is cancelled.
    void startVideo();
    void followVideo();
    void endVideo();
    // The application's events, as the page takes them: a launch position to edit gets its dialog.
    void takeEvents();
    void editLaunchPosition(ShowId show, LaunchPosId id);
    // The window's title and the Shows menu's item of the show, and the greying of the menus.
    void followShowState();
    void greyMenus();
    [[nodiscard]] uint32_t menuConditions() const;
    [[nodiscard]] std::string showName() const;
    // The dialogs of the File menu and of the cue-marker import; false when cancelled. An open
    // dialog starts in the folder given (none: the desktop's choice); a save dialog in the
    // suggested path's folder with its file name.
    bool chooseFileToOpen(const FileChoice& choice, const std::string& folder, std::string* path);
    bool chooseFileToSave(const FileChoice& choice, const std::wstring& suggested,
                          std::string* path);
    [[nodiscard]] FireworksApp& fireworksApp() const { return *app_->fireworksApp(); }

    PixelWindowApi* window_;
    PlayerDialogsApi& dialogs_;
    Quit quit_;
    std::FILE* messages_;
    OwnedFireworksApp app_;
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
    // Set while a dialog of the host's is open: the ticks that come meanwhile, in the dialog's own
    // loop, only tick the application.
    bool inDialog_ = false;
    std::unique_ptr<VideoRecording> video_;
    std::optional<RecordingFiles> videoFiles_;
    std::optional<RecordingProgress> videoProgress_;
    std::string videoName_;
    HiResTimer videoClock_;
    // What the window shows now: its title, and each menu command's greying.
    std::string title_;
    std::map<int32_t, bool> grayed_;
};
