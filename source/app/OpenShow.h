// OpenShow: the application's record of one open show, beside the engine's show of the same id:
// the path it was opened or saved under, the launch positions and cue markers the page edits,
// the show's settings and images, the page's own data store, and the application's undo and
// redo records. All of it travels in the show file as the application data ("appData"), which
// the record writes for the engine's serialiser and reads back when the show opens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppIds.h"
#include "app/CueMarker.h"
#include "app/LaunchPosition.h"
#include "app/OpenShowControls.h"
#include "app/ShowSettings.h"
#include "controls/Timeline.h"
#include "controls/TimelineOpenShowApi.h"
#include "engine/EngineIds.h"
#include "maths/Common.h"
#include "rendering/ButtonRendererApi.h"

class FireworksEngineApi;
class PixelWindowApi;

// The path name of a show opened from bytes that came without one: no file of the show's.
inline constexpr wchar_t kStandInShowPathname[] = L"dummyPathname";
class Uval;
struct Symbol;

// Frees an owned Uval chain.
struct UvalChainDeleter {
    void operator()(Uval* chain) const;
};
using OwnedUvalChain = std::unique_ptr<Uval, UvalChainDeleter>;

// An application-level undo or redo record: the operation's symbol and the tree it needs to be
// undone. The symbol nop marks an edit whose undo lives in the engine's undo list. A record of
// the application's own state whose edit also changed the show's fireworks (detaching them from
// a removed launch position or cue marker) takes one engine step with it.
struct AppUndoRecord {
    Symbol* operation = nullptr;
    OwnedUvalChain tree;
    bool withEngineStep = false;
};

class OpenShow final : public TimelineOpenShowApi, public ButtonRendererApi {
public:
    explicit OpenShow(ShowId showId);
    ~OpenShow() override;

    [[nodiscard]] ShowId showId() const { return showId_; }

    // The path name as a Utf8Wcs Symbol; null until one is set. Setting it names the show's item
    // in the window's show menu after its file.
    [[nodiscard]] Symbol* pathname() const { return pathname_; }
    void setPathname(const wchar_t* pathname);
    // Whether the path name is a file's, not empty or the stand-in of a show opened from bytes.
    [[nodiscard]] bool hasFile() const;

    // The show's length as the page set it; 0 leaves the engine's own.
    [[nodiscard]] Tu showDuration() const { return showDuration_; }
    void setShowDuration(Tu duration);

    [[nodiscard]] const ShowSettings& settings() const { return settings_; }
    void setSettings(const ShowSettings& settings) { settings_ = settings; }

    // The image files of the show's video recording; null when unset.
    [[nodiscard]] Symbol* logoImage() const { return logoImage_; }
    [[nodiscard]] Symbol* endrollImage() const { return endrollImage_; }
    [[nodiscard]] Symbol* prerollImage() const { return prerollImage_; }

    // Launch positions, in the order they were added.
    [[nodiscard]] const std::vector<LaunchPosition>& launchPositions() const {
        return launchPositions_;
    }
    [[nodiscard]] int32_t numLaunchPositions() const {
        return static_cast<int32_t>(launchPositions_.size());
    }
    // The launch position of the id; null for none.
    [[nodiscard]] LaunchPosition* launchPosition(LaunchPosId id);
    [[nodiscard]] const LaunchPosition* launchPosition(LaunchPosId id) const;
    // The id the next launch position gets: one above the highest.
    [[nodiscard]] LaunchPosId nextLaunchPosId() const;
    // A new launch position with the next free id; its id.
    LaunchPosId addLaunchPosition(const Vec3& position, Symbol* name, Symbol* data);
    // The list the engine takes: one (position id name) entry per launch position.
    [[nodiscard]] Uval* newEngineLaunchPositionList() const;
    // The launch position selected on the page's behalf; 0 for none.
    [[nodiscard]] LaunchPosId selectedLaunchPosId() const { return selectedLaunchPosId_; }
    void setSelectedLaunchPosId(LaunchPosId id) { selectedLaunchPosId_ = id; }

    [[nodiscard]] const std::vector<CueMarker>& cueMarkers() const { return cueMarkers_; }
    [[nodiscard]] std::vector<CueMarker>& cueMarkers() { return cueMarkers_; }
    // The id the next cue marker gets: one above the highest.
    [[nodiscard]] CueMarkerId nextCueMarkerId() const;
    [[nodiscard]] std::vector<LaunchPosition>& launchPositions() { return launchPositions_; }
    // The list the engine takes: one (time id) entry per cue marker.
    [[nodiscard]] Uval* newEngineCueMarkerList() const;

    // The application data the show file keeps, as a new chain of bindings.
    [[nodiscard]] Uval* newAppData() const;
    // Takes what a show file's application data holds; bindings it lacks leave their fields as
    // they are, and entries of a wrong form are passed over.
    void readAppData(const Uval* appData);

    // What the page keeps for the show while it is open, by name; null for none. Not saved.
    [[nodiscard]] Symbol* ephemeralProperty(Symbol* name) const;
    void setEphemeralProperty(Symbol* name, Symbol* value);

    [[nodiscard]] bool birdsEyeViewOn() const { return birdsEyeViewOn_; }
    void setBirdsEyeViewOn(bool on) { birdsEyeViewOn_ = on; }

    // The application's undo and redo records, the latest last.
    void recordAppUndoRecord(Symbol* operation, Uval* tree);
    void recordAppUndoRecord(AppUndoRecord step);
    // A record of the launch positions (operation launchPositions) or the cue markers
    // (cueMarkersEx) as they stand, to be recorded before they change.
    [[nodiscard]] AppUndoRecord newAppStateRecord(Symbol* operation) const;
    // Puts back the state the record holds and gives the record of the state it replaced, for
    // the way back; a record of another operation comes back unchanged.
    AppUndoRecord swapAppState(AppUndoRecord step);
    [[nodiscard]] int32_t appUndoListLength() const {
        return static_cast<int32_t>(undoRecords_.size());
    }
    [[nodiscard]] int32_t appRedoListLength() const {
        return static_cast<int32_t>(redoRecords_.size());
    }
    [[nodiscard]] std::vector<AppUndoRecord>& undoRecords() { return undoRecords_; }
    [[nodiscard]] std::vector<AppUndoRecord>& redoRecords() { return redoRecords_; }

    // Whether the application's own records (launch positions, cue markers) changed since the
    // show was opened or last saved; the engine's change counts tell of its fireworks.
    [[nodiscard]] bool appStateChangedSinceSaved() const { return appStateChanged_; }
    void noteAppStateChanged() { appStateChanged_ = true; }

    // Writes the show with its application data as a gzip-compressed show file, through a
    // temporary file, and keeps the path as the show's. 1, with the reason logged, when the
    // engine cannot serialise the show or the file cannot be written. A saved show's own records
    // count as unchanged again.
    Result saveToFile(FireworksEngineApi& engine, const wchar_t* pathname);

    // The on-screen side (OpenShowRender.cpp).
    // Makes the show's timeline and controls; a record without them (one read from a file's
    // application data) draws nothing.
    void makeControls(FireworksEngineApi* engine, PixelWindowApi* window,
                      const TimelineImages& images);
    [[nodiscard]] OpenShowControls* controls() const { return controls_.get(); }
    // Draws the ground grid and the launch positions into the view, the player buttons into the
    // target's timeline strip (whose top is timelineTop) when the timeline is shown, and the
    // sliders with their read-outs into the view unless drawControls is false or skipSliders
    // set, in which case the sliders wait off screen.
    void render(const Pixmap& view, bool drawControls, bool skipSliders, bool drawLaunchPositions,
                const Pixmap& target, int32_t timelineTop, bool timelineShown);
    // The ground grid, while the bird's-eye view is on.
    void renderGroundGrid(const Pixmap& view) const;
    // A marker and the name of each launch position, the selected one highlighted.
    void renderLaunchPosition(const Pixmap& view) const;
    // The height of the view's top above the ground beside the zoom slider's knob, and a
    // dimension line down the view's right edge to the ground line.
    void renderHeightLabel(const Pixmap& view, WindowPoint knob) const;
    // The wind of the slider's value beside its knob, and a dimension line along the slider.
    void renderWindSpeedLabel(const Pixmap& view, WindowPoint sliderStart, WindowPoint sliderEnd,
                              WindowPoint knob, float value) const;
    // Each launch position's row for its label: positions that stand at the same place across
    // take successive rows, so that their names do not cover each other.
    void assignLaunchPosBuckets();
    [[nodiscard]] int32_t launchPosBucketRow(LaunchPosId id) const;
    // The text of the show's item in the window's show menu: its file name, or "Untitled" for a
    // show of no file.
    void updateMenuItemText();
    [[nodiscard]] const std::wstring& menuItemText() const { return menuItemText_; }

    // TimelineOpenShowApi.
    [[nodiscard]] int32_t timelineScale() const override;
    Result launchPosLabel(int32_t launchPosId, const wchar_t** name) const override;
    // ButtonRendererApi: the controls draw their own images.
    bool rendersButton(const Button&) const override { return false; }

private:
    // The application data's forms of the two lists.
    [[nodiscard]] Uval* newLaunchPositionEntries() const;
    void readLaunchPositions(const Uval* entries);
    void readCueMarkers(const Uval* entries);

    ShowId showId_;
    Symbol* pathname_ = nullptr;
    Tu showDuration_ = 0;
    ShowSettings settings_;
    Symbol* logoImage_ = nullptr;
    Symbol* endrollImage_ = nullptr;
    Symbol* prerollImage_ = nullptr;
    OwnedUvalChain appDataStore_;
    std::vector<LaunchPosition> launchPositions_;
    LaunchPosId selectedLaunchPosId_ = LaunchPosIdNull;
    std::vector<CueMarker> cueMarkers_;
    std::vector<std::pair<Symbol*, Symbol*>> ephemeralProperties_;
    bool birdsEyeViewOn_ = false;
    std::vector<AppUndoRecord> undoRecords_;
    std::vector<AppUndoRecord> redoRecords_;
    bool appStateChanged_ = false;
    std::unique_ptr<OpenShowControls> controls_;
    std::vector<std::pair<LaunchPosId, int32_t>> launchPosBucketRows_;
    std::wstring menuItemText_;
};

// A new open show of the engine's show with its timeline and controls.
std::unique_ptr<OpenShow> NewOpenShow(ShowId showId, FireworksEngineApi* engine,
                                      PixelWindowApi* window, const TimelineImages& images);
