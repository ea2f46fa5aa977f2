// OpenShowControls: the on-screen controls every open show has: its timeline, seven player
// buttons in the timeline's scroll-bar strip and two sliders at the edges of the show's view
// (the wind at the left, the zoom at the right), and the arithmetic that turns the sliders'
// values into wind and scene height and back. The OpenShow owns them and lays them out on every
// render (OpenShowRender.cpp); the application drives them with the mouse (FireworksAppUi.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "controls/Timeline.h"
#include "maths/Vec3.h"

class FireworksEngineApi;
class PixelWindowApi;
struct Button;

// The player buttons, in the order they are made.
enum PlayerButton : int32_t {
    PlayerButtonPlayPause = 0,
    PlayerButtonRewind = 1,
    PlayerButtonEnd = 2,
    PlayerButtonNewTimeCue = 3,
    PlayerButtonDeleteTimeCue = 4,
    PlayerButtonViewMode = 5,
    PlayerButtonHeightAdjustment = 6,
};
inline constexpr int32_t kPlayerButtonCount = 7;

// The image set of the play/pause button while the show plays.
inline constexpr int32_t kPauseImageSet = 1;
// Where controls wait until a render places them: off every screen, so nothing hits them.
inline constexpr WindowPoint kOffScreen{65536, 65536};
// The read-outs' colour.
inline constexpr uint32_t kReadOutColour = 0xC0980E;

// The wind slider's value for a wind vector: its first component, -10 to +10 m/s, as 0 to 1.
float CenteredUnitFromValue(const Vec3& wind);
// The wind in m/s of a slider value: (clamp(value, 0, 1) - 0.5) x 20.
float WindFromCenteredUnit(float value);
// The zoom slider's value for a scene height in metres: 1 up to 60.96 (200 feet), falling
// linearly to 0 at 609.6 (2000 feet).
float DistanceFadeFactor(float metres);
// The scene height of a zoom value, the inverse of DistanceFadeFactor over its slope.
float SceneHeightFromFadeFactor(float factor);

// The read-outs' texts, cut to the capacity. The height of the view's top above the ground in
// whole feet and metres, "%d'(%dm)"; the wind of a slider value in mph and km/h, each rounded to
// hundredths first, "%.1f mph (%.1f km/h)".
void FormatHeightLabel(wchar_t* text, int32_t capacity, float metres);
void FormatWindSpeedLabel(wchar_t* text, int32_t capacity, float value);

struct ButtonDeleter {
    void operator()(Button* button) const;
};
using OwnedButton = std::unique_ptr<Button, ButtonDeleter>;

struct TimelineDeleter {
    void operator()(Timeline* timeline) const { DeleteTimeline(timeline); }
};
using OwnedTimeline = std::unique_ptr<Timeline, TimelineDeleter>;

struct OpenShowControls {
    // The timeline (2400 steps long, 1200 visible) and the nine controls of the show, their
    // images loaded and the sliders set from the show's wind and scene height. The images are
    // the application's and outlive the controls.
    OpenShowControls(FireworksEngineApi* showEngine, PixelWindowApi* window, ShowId show,
                     const TimelineImages& images);

    // Sets the sliders from the show's wind and scene height, unless one is being dragged.
    void readSliderValues(ShowId show);

    [[nodiscard]] Button& button(int32_t which) const {
        return *buttons[static_cast<size_t>(which)];
    }

    FireworksEngineApi* engine;  // not owned
    OwnedTimeline timeline;
    std::array<OwnedButton, kPlayerButtonCount> buttons;
    OwnedButton windSlider;
    OwnedButton zoomSlider;
    // The timeline's view mode (effect bars, line view, intensity view), which the view mode
    // button cycles and shows.
    int32_t viewMode = TimelineEffectBars;
    // The height adjustment button hides and shows the two sliders.
    bool slidersHidden = false;
};
