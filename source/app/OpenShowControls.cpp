// OpenShowControls: making the controls of an open show, and the sliders' arithmetic.
#include "app/OpenShowControls.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

#include "engine/FireworksEngineApi.h"
#include "rendering/Button.h"

namespace {

// Wind from -10 to +10 m/s across the slider.
constexpr float kWindRange = 10.0f;
constexpr float kMetresPerSecondToMph = 2.2369392f;
constexpr float kMetresPerSecondToKmh = 3.600005f;
constexpr float kMetresPerFoot = 0.3048f;
// The zoom slider's scene heights: 200 to 2000 feet.
constexpr float kNearHeight = 60.96f;
constexpr float kFarHeight = 609.6f;

constexpr ButtonColours kNormalColours{0xE8C020, 0x684008, 0xC0980E};
constexpr ButtonColours kHighlightColours{0xFFD030, 0x987010, 0xE8C020};
constexpr WindowSize kPlayerButtonStartSize{11, 11};
constexpr WindowSize kWindSliderSize{40, 18};
constexpr WindowSize kZoomSliderSize{22, 22};
constexpr uint32_t kSliderSteps = 50;
// A new show's timeline: two minutes long, one visible.
constexpr uint32_t kNewTimelineSteps = 2400;
// At 2400 steps for two minutes a step is 50 ms, so these 1200 steps show one minute.
constexpr uint32_t kNewTimelineVisibleSteps = 1200;
// Room for either read-out whatever its numbers.
constexpr size_t kLabelCapacity = 64;

// One image set of a button: the number it is stored under and its normal, light and dark image
// files, handed to setImageSet as they stand.
struct ImageSetFiles {
    int32_t set;
    const wchar_t* normal;
    const wchar_t* light;
    const wchar_t* dark;
};

struct PlayerButtonImages {
    PlayerButton button;
    ImageSetFiles files;
};

// A button whose picture changes has a row for each picture: play/pause has sets 0 and
// kPauseImageSet, and the view mode button's set numbers are the timeline's view modes themselves.
// A new view mode needs its own row here.
constexpr PlayerButtonImages kPlayerButtonImages[] = {
    {PlayerButtonPlayPause,
     {0, L"Play-button-normal.jpg", L"Play-button-light.jpg", L"Play-button-dark.jpg"}},
    {PlayerButtonPlayPause,
     {kPauseImageSet, L"Pause-button-normal.jpg", L"Pause-button-light.jpg",
      L"Pause-button-dark.jpg"}},
    {PlayerButtonRewind,
     {0, L"Rewind-button-normal.jpg", L"Rewind-button-light.jpg", L"Rewind-button-dark.jpg"}},
    {PlayerButtonEnd,
     {0, L"End-button-normal.jpg", L"End-button-light.jpg", L"End-button-dark.jpg"}},
    {PlayerButtonNewTimeCue,
     {0, L"New-time-cue-normal.jpg", L"New-time-cue-light.jpg", L"New-time-cue-dark.jpg"}},
    {PlayerButtonDeleteTimeCue,
     {0, L"Delete-time-cue-normal.jpg", L"Delete-time-cue-light.jpg", L"Delete-time-cue-dark.jpg"}},
    {PlayerButtonViewMode,
     {TimelineEffectBars, L"Effect-bar-view-normal.jpg", L"Effect-bar-view-light.jpg",
      L"Effect-bar-view-dark.jpg"}},
    {PlayerButtonViewMode,
     {TimelineLineView, L"Line-view.jpg", L"Line-view-light.jpg", L"Line-view-dark.jpg"}},
    {PlayerButtonViewMode,
     {TimelineIntensityView, L"Intensity-view.jpg", L"Intensity-view-light.jpg",
      L"Intensity-view-dark.jpg"}},
    {PlayerButtonHeightAdjustment,
     {0, L"Height-adjustment.jpg", L"Height-adjustment-light.jpg", L"Height-adjustment-dark.jpg"}},
};

void SetImages(Button& button, const ImageSetFiles& files) {
    button.setImageSet(files.set, files.normal, files.light, files.dark);
}

// Both ends start off screen, so the slider cannot be hit before a render places it. One icon
// serves all three looks, and the value of 0 stands until readSliderValues sets it.
OwnedButton NewSlider(WindowSize size, const wchar_t* icon) {
    OwnedButton slider(newSliderButtonState(kOffScreen, size, kNormalColours, kHighlightColours,
                                            false, nullptr, kOffScreen, 0.0f));
    slider->steps = kSliderSteps;
    SetImages(*slider, {0, icon, icon, icon});
    return slider;
}

// The text cut to the capacity, always terminated.
void CopyCut(const wchar_t* text, wchar_t* buffer, int32_t capacity) {
    if (buffer == nullptr || capacity <= 0) return;
    // One place is kept for the terminator: with a capacity of 5, "328'(100m)" is cut to "328'"
    // and the closing zero.
    const size_t length = std::min(std::wcslen(text), static_cast<size_t>(capacity - 1));
    std::wmemcpy(buffer, text, length);
    buffer[length] = 0;
}

// Rounding to hundredths before printing one decimal can change the printed digit: 0.748 becomes
// 0.75 and prints as 0.8, where printing it directly would give 0.7.
double RoundToHundredths(double value) {
    return std::round(value * 100.0) / 100.0;
}

}  // namespace

// No wind lands in the middle at 0.5; 5 m/s gives (0.5 + 1) / 2 = 0.75. Stronger winds stop at the
// slider's ends, so 15 m/s reads as 1, the same as 10.
float CenteredUnitFromValue(const Vec3& wind) {
    return (std::clamp(wind.x / kWindRange, -1.0f, 1.0f) + 1.0f) / 2.0f;
}

// Undoes CenteredUnitFromValue within the range: 0.75 gives 0.25 x 2 x 10 = 5 m/s, and values
// below 0.5 give a negative wind.
float WindFromCenteredUnit(float value) {
    return (std::clamp(value, 0.0f, 1.0f) - 0.5f) * 2.0f * kWindRange;
}

float DistanceFadeFactor(float metres) {
    if (metres <= kNearHeight) return 1.0f;
    if (metres >= kFarHeight) return 0.0f;
    // Halfway up the range, 335.28 m gives 274.32 / 548.64 = 0.5.
    return (kFarHeight - metres) / (kFarHeight - kNearHeight);
}

float SceneHeightFromFadeFactor(float factor) {
    // The slider's ends are the slope's ends exactly.
    if (!(factor < 1.0f)) return kNearHeight;
    // The tests are negated so that a NaN factor is caught too; it fails the first comparison and
    // takes the near height.
    if (!(factor > 0.0f)) return kFarHeight;
    // A factor of 0.25 gives 609.6 - 0.25 x 548.64 = 472.44 m.
    return kFarHeight - factor * (kFarHeight - kNearHeight);
}

void FormatHeightLabel(wchar_t* text, int32_t capacity, float metres) {
    // The text is formatted whole and cut afterwards, because swprintf fails on a buffer that is
    // too small instead of shortening the text.
    wchar_t full[kLabelCapacity];
    // Feet and metres are rounded separately from the same height: 100 m is 328.08 feet and reads
    // "328'(100m)".
    const auto feet = static_cast<int32_t>(std::lround(metres / kMetresPerFoot));
    std::swprintf(full, std::size(full), L"%d'(%dm)", feet,
                  static_cast<int32_t>(std::lround(metres)));
    CopyCut(full, text, capacity);
}

void FormatWindSpeedLabel(wchar_t* text, int32_t capacity, float value) {
    wchar_t full[kLabelCapacity];
    // A slider value of 0.75 is 5 m/s and reads "11.2 mph (18.0 km/h)"; at 0.25 both numbers are
    // negative.
    const float wind = WindFromCenteredUnit(value);
    std::swprintf(full, std::size(full), L"%.1f mph (%.1f km/h)",
                  RoundToHundredths(wind * kMetresPerSecondToMph),
                  RoundToHundredths(wind * kMetresPerSecondToKmh));
    CopyCut(full, text, capacity);
}

void ButtonDeleter::operator()(Button* button) const {
    DeleteButton(button);
}

OpenShowControls::OpenShowControls(FireworksEngineApi* showEngine, PixelWindowApi* window,
                                   ShowId show, const TimelineImages& images)
    : engine(showEngine), timeline(NewTimeline(showEngine, window, show, images)) {
    timeline->setLength(kNewTimelineSteps);
    timeline->setVisibleLength(kNewTimelineVisibleSteps);
    // The buttons must exist before the image table is walked, since button() dereferences its
    // entry. Their starting size is replaced when a render places them.
    for (OwnedButton& button : buttons) {
        button.reset(newButtonState(kOffScreen, kPlayerButtonStartSize, kNormalColours,
                                    kHighlightColours, false, nullptr));
    }
    for (const PlayerButtonImages& entry : kPlayerButtonImages) {
        SetImages(button(entry.button), entry.files);
    }
    windSlider = NewSlider(kWindSliderSize, L"WindIcon.tif");
    zoomSlider = NewSlider(kZoomSliderSize, L"ZoomIcon.tif");
    // Comes last because it reads and writes both sliders, which must have been made by then.
    readSliderValues(show);
}

void OpenShowControls::readSliderValues(ShowId show) {
    // A held slider keeps the value the drag gave it. The two are tested separately, so the other
    // one still follows the show during a drag.
    if (!windSlider->held) windSlider->value = CenteredUnitFromValue(engine->viewTarget(show));
    if (!zoomSlider->held) zoomSlider->value = DistanceFadeFactor(engine->sceneHeight(show));
}
