// FireWindowApi: the engine's inner interface, which its task manager and tasks are given as
// their owner. The engine object implements it beside FireworksEngineApi (fireworksEngine gives
// that side of the same object); NullFireWindow, which does nothing, stands in for it where task
// managers are tested without an engine.
#pragma once

#include <cstdint>

#include "engine/EngineIds.h"
#include "maths/Common.h"

class FireworksEngineApi;
class Uval;
struct Pixmap;
struct Vec3;

class FireWindowApi {
public:
    FireWindowApi() = default;
    FireWindowApi(const FireWindowApi&) = delete;
    FireWindowApi& operator=(const FireWindowApi&) = delete;

    // Opens a parsed show with the definitions the service delivered and its application data:
    // the new show's id, when the engine owns the three trees; -1 when the show did not load and
    // the caller keeps them.
    virtual ShowId openScript(Uval* tree, Uval* definitions, Uval* appData) = 0;
    // Takes the three trees as the copy buffer; 0.
    virtual Result setCopyBuffer(Uval* script, Uval* definitions, Uval* appData) = 0;
    // Inserts one sob instance into the show through its player. For sobDefId 2 the engine's own
    // copy of its default firework replaces the pcs. 0: the engine owns the three trees (pcs,
    // variation, extraDefinitions); otherwise the caller keeps them; 1 for an unknown show. A
    // showSteps of 0 fails; randomSeed -1 draws a new seed; launchTu -1 is the show's time.
    virtual Result insertSobInstance(ShowId showId, Uval* pcs, int32_t sobDefId, int32_t version,
                                     int32_t ignored, Uval* variation, int32_t launchPosId,
                                     int32_t cueMarkerId, bool isFieldChain, Uval* extraDefinitions,
                                     const Vec3* launchPosition, float aimHeight,
                                     bool timeIsEffectTime, int32_t showSteps, int32_t randomSeed,
                                     bool keepSeedLowBits, bool alignCueGroup,
                                     int32_t cueMarkerTimeTu, Tu launchTu, float tilt,
                                     const wchar_t* name) = 0;
    // These four forward to the FireworksEngineApi operations of the same names.
    virtual Result combineTopUndoRecords(ShowId showId, int32_t count) = 0;
    virtual Uval* getSelectionSet(ShowId showId) = 0;
    virtual Result addToSelectionSet(ShowId showId, SobInstanceId id, bool checkHidden,
                                     bool checkLaunchable) = 0;
    virtual Result removeFromSelectionSet(ShowId showId, SobInstanceId id, bool checkHidden,
                                          bool checkLaunchable) = 0;
    // Writes the text to the log, unless the self-test suite runs.
    virtual void log(const wchar_t* text) = 0;
    // Told which (id version) definitions a show names; the engine does nothing with it.
    virtual void showRequiresFireworks(const Uval* fireworks) = 0;
    virtual void onIdle() = 0;
    // Deletes the whole engine.
    virtual void release() = 0;
    // The same object as a FireworksEngineApi; null when there is no engine behind it.
    virtual FireworksEngineApi* fireworksEngine() = 0;
    virtual void renderTimingView(const Pixmap& target) = 0;
    // Prints the show's firework definitions to the log; nothing for an unknown show.
    virtual void logFireworkDefs(ShowId showId) = 0;
    // Pictures of the show at moments of its own, every pixel opaque: the count posters at evenly
    // spaced times, which go into times, or the show at one time. The show is left at the time,
    // in the mode and at the view size it had. 1, nothing rendered, for an unknown show, a show
    // being recorded, null pixmaps or times, a count below 1 or a time before the start; an
    // engine without shows renders none.
    virtual Result renderPosterImages(ShowId /*showId*/, const Pixmap* /*pixmaps*/, Tu* /*times*/,
                                      int32_t /*count*/) {
        return 1;
    }
    virtual Result renderShowAtTime(ShowId /*showId*/, Tu /*time*/, const Pixmap& /*pixmap*/) {
        return 1;
    }
    // The selected roots of the show grouped into one new Group of the variation template, and
    // the selected Groups dissolved (ScriptPlayer::groupSelectedRoots, ungroupSelectedGroups);
    // 0, or 1, nothing changed, for an unknown show or nothing to group or dissolve.
    virtual Result groupSelection(ShowId /*showId*/, const Uval* /*variationTemplate*/) {
        return 1;
    }
    virtual Result ungroupSelection(ShowId /*showId*/, uint32_t /*showEndTu*/,
                                    const Uval* /*cueMarkers*/, bool /*alignCueGroups*/) {
        return 1;
    }
    virtual ~FireWindowApi() = default;
};
