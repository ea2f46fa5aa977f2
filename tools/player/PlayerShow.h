// PlayerShow: the show the player's window holds, standing in for the application's interactive
// side until the window can hold that: the active show of an application without a window (the
// show player of its engine, on the real clock), its music and sounds on the sound card,
// drawn as the sky above the show's timeline, with the rewind, play-pause and end buttons in the
// timeline's strip. It answers the window as the application does: the window's client, the view
// size, the tick of the window's timer and the menu commands by their ids (fireMenuEvent), the
// File commands opening and saving through the desktop's file dialogs. Opening a show replaces
// the one held; the show's edits since it was opened or saved are its unsaved changes.
#pragma once

#include <memory>
#include <string>

#include "ShowFileOpening.h"
#include "definitions/UvalOwner.h"
#include "maths/Common.h"
#include "platform/PixelWindowClientApi.h"
#include "platform/UiEvent.h"

class PixelWindowApi;
class PlayerTimelineEngine;
class ScriptPlayer;
class Timeline;
class TimelineScrollImages;
struct Button;

// The command of the File menu's Close, which empties the window; beside the application's
// command ids (below 1,024) and the host's own items.
inline constexpr int32_t kCloseShowCommandId = 106;

class PlayerShow final : public PixelWindowClientApi {
public:
    // The timeline's height under the sky: four rows of items.
    static constexpr int32_t kTimelineHeight = 94;

    // An empty show, paused at its start, drawn into the window.
    explicit PlayerShow(PixelWindowApi* window);
    PlayerShow(const PlayerShow&) = delete;
    PlayerShow& operator=(const PlayerShow&) = delete;
    ~PlayerShow() override;

    // What the window asks of the application.
    PixelWindowClientApi* pixelWindowClientApi() { return this; }
    Result setViewSize(WindowSize size);
    // Plays the steps that are due and moves the playhead.
    void tick();
    // Carries out the command: the File, Edit and Play menus' (MenuCommandId values) and
    // kCloseShowCommandId; false for a command the player does not carry out.
    bool fireMenuEvent(int32_t commandId);

    // Empty when the show opened; else the localised message, an empty show held.
    std::string openShow(const std::string& path);
    // 1 when the file cannot be written.
    Result saveShow(const std::string& path);
    void closeShow();
    // Plays or pauses.
    void togglePlaying();
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool hasUnsavedChanges() const;
    // The show's file; empty for a show not opened from or saved to one.
    [[nodiscard]] const std::string& showPath() const { return path_; }
    [[nodiscard]] ScriptPlayer& player() const { return *player_; }

    // PixelWindowClientApi.
    void render(const Pixmap& pixmap) override;
    void onUiEvent(const UiEvent& event) override;

private:
    struct TimelineDeleter {
        void operator()(Timeline* timeline) const;
    };
    struct ButtonDeleter {
        void operator()(Button* button) const;
    };
    using OwnedButton = std::unique_ptr<Button, ButtonDeleter>;

    // The engine's active show becomes the one shown.
    void takeActiveShow();
    // An empty show in place of the one shown.
    void replaceWithEmptyShow();
    void showOpened();
    void layOutButtons(WindowSize size);
    void handleMouse(const UiEvent& event);
    void seekTo(int32_t time);
    // The File menu's dialogs; false when cancelled.
    bool chooseShowToOpen(std::string* path) const;
    bool chooseFileToSave(std::string* path) const;
    void copySelection();
    void cutSelection();
    void paste();
    void selectAll();

    PixelWindowApi* window_;
    OwnedFireworksApp app_;
    // The active show's player, the engine's.
    ScriptPlayer* player_ = nullptr;
    std::unique_ptr<PlayerTimelineEngine> engine_;
    std::unique_ptr<TimelineScrollImages> images_;
    std::unique_ptr<Timeline, TimelineDeleter> timeline_;
    OwnedButton rewind_;
    OwnedButton playPause_;
    OwnedButton end_;
    WindowSize size_{};
    std::string path_;
    int32_t savedUpdateCount_ = 0;
    // The copied items' text and their definitions, pasted at the playhead.
    UvalOwner copied_;
    UvalOwner copiedDefinitions_;
};
