// PlayerShow: the show player of the window, its timeline and buttons, the pointer and the keys,
// and the menu commands.
#include "PlayerShow.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "PlayerTimelineEngine.h"
#include "ShowFileOpening.h"
#include "app/MenuCommands.h"
#include "controls/Timeline.h"
#include "controls/TimelineScrollImages.h"
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/FireWindow.h"
#include "engine/ScriptPlayer.h"
#include "engine/ShowFile.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/FileDialogs.h"
#include "platform/PixelWindowApi.h"
#include "platform/Utf8WcsPath.h"
#include "rendering/Button.h"
#include "values/Uval.h"

namespace {

// Keeps one show at a time for the window, drawing it with a timeline strip and three buttons
// below, and turns pointer, key and menu events into playing, seeking, editing and file work.
// player_ points at the application's active show, so each change of show goes through
// takeActiveShow before the player is used again. Opening and closing then run showOpened, which
// fits the timeline to the new show and marks it as unchanged. tick carries the player's time to
// the timeline's cursor, and render lays out and draws everything from the pixmap's size.
constexpr int32_t kButtonSide = 20;
constexpr int32_t kButtonGap = 4;
// The buttons stand right of the timeline's right scroll arrow, from this far before the edge.
constexpr int32_t kButtonsFromRight = 100;
// A first view until the window tells its size.
constexpr int32_t kFirstWidth = 960;
constexpr int32_t kFirstHeight = 600;
// The player's time runs at 1,800 units a second, while the timeline's cursor counts hundredths of
// a second.
constexpr int32_t kTuPerCentisecond = 18;
constexpr ButtonColours kButtonColours{0x808080, 0x202020, 0x404040};
constexpr ButtonColours kButtonHighlight{0xC0C0C0, 0x404040, 0x606060};
// Labels and patterns alternate, and a backslash ends each of them, the last one included.
constexpr wchar_t kShowFilter[] = L"Shows\\*.zes\\All files\\*.*\\";

// Fills only image set 0; a button with a second state, such as play and pause, gets set 1 from
// its owner. The position is a placeholder until layOutButtons sets it.
Button* NewIconButton(const wchar_t* normal, const wchar_t* light, const wchar_t* dark) {
    Button* button = newButtonState({0, 0}, {kButtonSide, kButtonSide}, kButtonColours,
                                    kButtonHighlight, false, nullptr);
    button->setImageSet(0, normal, light, dark);
    return button;
}

// A Utf8Wcs path chosen in a dialog as the system's bytes; empty for none.
std::string PathOf(const wchar_t* chosen) {
    return BytesFromUtf8Wcs(chosen);
}

}  // namespace

void PlayerShow::TimelineDeleter::operator()(Timeline* timeline) const {
    DeleteTimeline(timeline);
}

void PlayerShow::ButtonDeleter::operator()(Button* button) const {
    DeleteButton(button);
}

PlayerShow::PlayerShow(PixelWindowApi* window)
    : window_(window),
      app_(NewPlayerApp(nullptr, {kFirstWidth, kFirstHeight})),
      engine_(std::make_unique<PlayerTimelineEngine>(player_)),
      images_(std::make_unique<TimelineScrollImages>()),
      timeline_(
          NewTimeline(engine_.get(), window, PlayerTimelineEngine::kShowId, images_->images())),
      rewind_(NewIconButton(L"Rewind-button-normal.jpg", L"Rewind-button-light.jpg",
                            L"Rewind-button-dark.jpg")),
      playPause_(NewIconButton(L"Play-button-normal.jpg", L"Play-button-light.jpg",
                               L"Play-button-dark.jpg")),
      end_(NewIconButton(L"End-button-normal.jpg", L"End-button-light.jpg",
                         L"End-button-dark.jpg")) {
    playPause_->setImageSet(1, L"Pause-button-normal.jpg", L"Pause-button-light.jpg",
                            L"Pause-button-dark.jpg");
    replaceWithEmptyShow();
}

// Defaulted here, where the types held by the unique pointers are complete, which deleting them
// needs.
PlayerShow::~PlayerShow() = default;

// Refuses a size that leaves no room above the timeline and keeps the earlier one. An unchanged
// size returns early, since render calls this for each frame.
Result PlayerShow::setViewSize(WindowSize size) {
    if (size.width < 1 || size.height <= kTimelineHeight) return 1;
    if (size.width == size_.width && size.height == size_.height) return Ok;
    size_ = size;
    player_->setViewSize(size.width, size.height);
    return Ok;
}

void PlayerShow::layOutButtons(WindowSize size) {
    // In the scroll bar's strip, level with the timeline's arrows.
    const int32_t y = size.height - kTimelineHeight + timeline_->scrollBarTop() + 2;
    // At a width of 960 the buttons start at 860, 884 and 908, and the last one ends at 928.
    int32_t x = size.width - kButtonsFromRight;
    for (Button* button : {rewind_.get(), playPause_.get(), end_.get()}) {
        button->position = {x, y};
        x += kButtonSide + kButtonGap;
    }
}

void PlayerShow::tick() {
    // The player moves on first, so that the cursor set below shows the time after this step.
    player_->onIdle();
    const int32_t shown = timeline_->cursorTicks();
    // Whole division: times 20 and 35 both give tick 1, so a paused show that moves between them
    // asks for no redraw.
    timeline_->setCursorTicks(player_->time() / kTuPerCentisecond);
    // The engine's show player draws into no window of its own, so the sky is redrawn while it
    // plays.
    if (timeline_->cursorTicks() != shown || isPlaying()) window_->invalidate();
    timeline_->flushStepMarks();
}

bool PlayerShow::isPlaying() const {
    return player_->updateMode() == ScriptPlayerPlay;
}

// Shared by the play button and the space key. Both a paused and a stopped show start playing, as
// isPlaying is true in play mode alone.
void PlayerShow::togglePlaying() {
    fireMenuEvent(isPlaying() ? MenuCommandFilePause : MenuCommandFilePlay);
}

// Compares the script's update count with the one noted at the last open, close or successful
// save; any difference counts as a change.
bool PlayerShow::hasUnsavedChanges() const {
    return player_->script()->scriptUpdateCount() != savedUpdateCount_;
}

// Must run after each change of the active show, or player_ would still refer to the one before.
// The show taken over is told the view size here because setViewSize passes on only a size that
// differs.
void PlayerShow::takeActiveShow() {
    auto* engine = dynamic_cast<FireWindow*>(app_->fireworksEngineApi());
    player_ = engine->activeShowRecord();
    if (size_.width > 0) player_->setViewSize(size_.width, size_.height);
}

void PlayerShow::replaceWithEmptyShow() {
    // Read before newShow, which makes another show the active one. The old show is closed only
    // once its successor exists.
    const ShowId shown = app_->activeShowId();
    app_->newShow();
    if (shown != ShowIdNull) app_->closeShow(shown);
    takeActiveShow();
    // With no path, the next Save asks for a file name.
    path_.clear();
}

void PlayerShow::showOpened() {
    player_->setHibernating(false);
    // The timeline reaches past the last launch's end by a little, for the last sparks.
    timeline_->setLength(std::max<uint32_t>(player_->activeShowDuration() + 40, 200));
    timeline_->setVisibleLength(timeline_->length());
    timeline_->setScrollPosition(0);
    timeline_->setCursorTicks(0);
    timeline_->clearStepMarks();
    // Taken after loading, so that the updates made by loading itself do not count as unsaved
    // changes.
    savedUpdateCount_ = player_->script()->scriptUpdateCount();
    window_->invalidate();
}

// Returns an empty string on success and otherwise the message of the failed opening. A failure
// does not bring the earlier show back: an empty one takes its place.
std::string PlayerShow::openShow(const std::string& path) {
    player_->setUpdateMode(ScriptPlayerPause);
    // The id is noted before the file is opened, because afterwards the new show is the active one
    // and this is the only way left to close the old.
    const ShowId shown = app_->activeShowId();
    OpenedShowFile opened = OpenShowFile(*app_, path);
    if (opened.message.empty()) {
        app_->closeShow(shown);
        takeActiveShow();
        path_ = path;
    } else {
        replaceWithEmptyShow();
    }
    player_->seek(0);
    showOpened();
    // The message is a member of a local object, which a plain return would copy; hence the
    // explicit move.
    return std::move(opened.message);
}

// The path and the saved count change only after the file is written, so a failed save leaves the
// show marked as changed and tied to its former file.
Result PlayerShow::saveShow(const std::string& path) {
    const UvalOwner text(player_->writeScriptText(ScriptPlayer::WriteWholeShow));
    if (SaveShowFile(text.chain, Utf8WcsFromBytes(path).c_str()) != Ok) return 1;
    path_ = path;
    savedUpdateCount_ = player_->script()->scriptUpdateCount();
    return Ok;
}

// Edits go with the old show, so a caller that wants to keep them must check hasUnsavedChanges
// first.
void PlayerShow::closeShow() {
    replaceWithEmptyShow();
    showOpened();
}

// Takes the player's time units, not timeline ticks. A stopped show is paused first, a playing one
// goes on playing from the new place, and a negative time becomes 0.
void PlayerShow::seekTo(int32_t time) {
    if (player_->updateMode() == ScriptPlayerStop) player_->setUpdateMode(ScriptPlayerPause);
    // The music follows the seek.
    player_->seek(std::max(time, 0));
    window_->invalidate();
}

// When the dialog gives no file, the result is false and the caller's path is left as it was.
bool PlayerShow::chooseShowToOpen(std::string* path) const {
    wchar_t chosen[kDataDirectoryCapacity] = {};
    if (OpenFileDialog(chosen, kDataDirectoryCapacity, window_->windowInternalApi(), kShowFilter,
                       nullptr, L"Open a show", L"zes") != Ok) {
        return false;
    }
    *path = PathOf(chosen);
    return true;
}

bool PlayerShow::chooseFileToSave(std::string* path) const {
    wchar_t chosen[kDataDirectoryCapacity] = {};
    // The dialog proposes the show's current file, or a plain name for a show that has none yet.
    const std::wstring name = path_.empty() ? L"Show" : Utf8WcsFromBytes(path_);
    if (SaveFileDialog(chosen, kDataDirectoryCapacity, window_->windowInternalApi(), kShowFilter,
                       nullptr, L"Save the show", L"zes", name.c_str()) != Ok) {
        return false;
    }
    *path = PathOf(chosen);
    return true;
}

void PlayerShow::copySelection() {
    // Returning before the old copy is freed means that Copy with nothing selected keeps what was
    // copied earlier.
    if (player_->script()->isSelectionSetEmpty()) return;
    FreeUval(&copied_.chain);
    FreeUval(&copiedDefinitions_.chain);
    copied_.chain = player_->writeScriptText(ScriptPlayer::WriteSelection);
    // The definitions belong to the text copied above; paste hands over both, so the two must be
    // replaced together.
    copiedDefinitions_.chain = player_->collectSobInstancePcs(ScriptPlayer::WriteSelection);
}

void PlayerShow::cutSelection() {
    copySelection();
    Script& script = *player_->script();
    // Ids are gathered before anything is removed, so that the script does not change under its
    // own iteration. A parent id of -1 marks a root: with root 5 and its children 6 and 7
    // selected, the order of removal is 6, 7, 5.
    std::vector<int32_t> children;
    std::vector<int32_t> roots;
    for (script.beginIteration(ScriptFilterSelected); SobInstance* item = script.iterationItem();
         script.advanceIteration()) {
        (item->parentId() != -1 ? children : roots).push_back(item->id());
    }
    // Nothing selected means no operation is recorded and the show stays unchanged.
    if (children.empty() && roots.empty()) return;
    // Children go before the items that hold them, so no item is left pointing at one gone.
    ScriptOpList* ops = Script::newScriptOpList();
    for (const std::vector<int32_t>* ids : {&children, &roots}) {
        for (const int32_t id : *ids) {
            // Looked up again by id, since an earlier removal may have taken this item along; one
            // that is gone is skipped.
            if (SobInstance* item = script.sobInstanceById(id)) script.removeSobInstance(ops, item);
        }
    }
    // All removals share one list that is recorded once, which makes the cut a single operation.
    script.recordScriptOp(ops);
    player_->changed();
    window_->invalidate();
}

// The copy is kept after pasting, so it can be pasted again, also into a show opened later, as
// changing shows does not touch it.
void PlayerShow::paste() {
    if (copied_.chain == nullptr) return;
    player_->loadScript(copied_.chain, nullptr, copiedDefinitions_.chain,
                        ScriptPlayer::LoadModePaste, ScriptPlayer::OpenTimeLimitTu, nullptr,
                        nullptr, nullptr, nullptr, false, false, false);
    window_->invalidate();
}

// Goes through root items only and passes over those that hiddenSetFilter rejects. Items already
// selected stay so, as nothing clears the selection first.
void PlayerShow::selectAll() {
    Script& script = *player_->script();
    for (script.beginIteration(ScriptFilterRoots); SobInstance* item = script.iterationItem();
         script.advanceIteration()) {
        if (player_->hiddenSetFilter(item->id())) script.selectSobInstance(item);
    }
    window_->invalidate();
}

// True means that the command belongs here, even if a dialog was cancelled or a save failed; false
// tells the caller that nothing was done. The host's Close id shares the switch with the
// application's commands, so their values must differ.
bool PlayerShow::fireMenuEvent(int32_t commandId) {
    std::string path;
    switch (commandId) {
        case MenuCommandFileOpen:
            if (chooseShowToOpen(&path)) openShow(path);
            return true;
        case MenuCommandFileSave:
            // A show without a file falls through to Save As.
            if (!path_.empty()) {
                saveShow(path_);
                return true;
            }
            [[fallthrough]];
        case MenuCommandFileSaveAs:
            if (chooseFileToSave(&path)) saveShow(path);
            return true;
        case kCloseShowCommandId:
            closeShow();
            return true;
        case MenuCommandFilePlay:
            player_->setUpdateMode(ScriptPlayerPlay);
            return true;
        case MenuCommandFilePause:
            player_->setUpdateMode(ScriptPlayerPause);
            return true;
        case MenuCommandFileStop:
            player_->setUpdateMode(ScriptPlayerStop);
            // Moves the cursor back at once instead of waiting for the next tick.
            timeline_->setCursorTicks(0);
            window_->invalidate();
            return true;
        case MenuCommandEditUndo:
            player_->undo();
            window_->invalidate();
            return true;
        case MenuCommandEditRedo:
            player_->redo();
            window_->invalidate();
            return true;
        case MenuCommandEditCut:
            cutSelection();
            return true;
        case MenuCommandEditCopy:
            copySelection();
            return true;
        case MenuCommandEditPaste:
            paste();
            return true;
        case MenuCommandEditSelectAllVisible:
            selectAll();
            return true;
        default:
            return false;
    }
}

void PlayerShow::render(const Pixmap& pixmap) {
    setViewSize({pixmap.width, pixmap.height});
    player_->render(pixmap);
    // Without this return, a pixmap no taller than the timeline would leave no sky and could put
    // the strip's top above the pixmap.
    if (pixmap.height <= kTimelineHeight) return;
    const Pixmap strip =
        pixmap.clipRect(0, pixmap.height - kTimelineHeight, pixmap.width, kTimelineHeight);
    timeline_->render(1, isPlaying(), TimelineScrollBarNone, true, strip, true, {}, 0, 0, nullptr,
                      0, false, TimelineEffectBars, nullptr, nullptr, false, false);
    // Buttons use the whole pixmap's coordinates, not the strip's, and are drawn last so that they
    // lie over the timeline.
    layOutButtons(size_);
    playPause_->imageSetIndex = isPlaying() ? 1 : 0;
    for (Button* button : {rewind_.get(), playPause_.get(), end_.get()}) button->draw(pixmap);
}

void PlayerShow::handleMouse(const UiEvent& event) {
    // Whether the left button is held during this event, which a move can also report; the press
    // that moves the playhead is tested separately below.
    const bool down = (event.buttons & MouseButtonLeft) != 0;
    bool changed = false;
    for (Button* button : {rewind_.get(), playPause_.get(), end_.get()}) {
        // Each button gets the event before any click is acted on, so all of them can update their
        // highlight when the pointer passes from one to another.
        button->handleMouse(event.point, down, false);
        changed = changed || button->changed;
    }
    if (rewind_->clicked) seekTo(0);
    if (playPause_->clicked) togglePlaying();
    // The duration is in steps, and StepTu turns it into the player's time.
    if (end_->clicked) seekTo(static_cast<int32_t>(player_->activeShowDuration()) * StepTu);
    // Moves the origin to the strip's top left corner; a point in the sky above gets a negative y,
    // which the test below rejects.
    const WindowPoint inStrip{event.point.x, event.point.y - (size_.height - kTimelineHeight)};
    timeline_->handleArrowMouse(inStrip, down, false);
    // A press on the item rows moves the playhead there.
    if (event.kind == UiEventMouseButton && event.action == MouseActionDown &&
        event.button == MouseButtonLeft && inStrip.y >= 0 &&
        inStrip.y < timeline_->itemAreaHeight()) {
        seekTo(timeline_->timeAtX(inStrip.x, size_.width));
    }
    if (changed) window_->invalidate();
}

void PlayerShow::onUiEvent(const UiEvent& event) {
    switch (event.kind) {
        case UiEventMouseMove:
        case UiEventMouseButton:
            handleMouse(event);
            return;
        case UiEventKey:
            // Acts on the press alone, or letting go of the key would toggle playing back.
            if (event.down != 0 && event.keyCode == KeySpace) togglePlaying();
            return;
        case UiEventCommand:
            fireMenuEvent(event.commandId);
            return;
        default:
            return;
    }
}
