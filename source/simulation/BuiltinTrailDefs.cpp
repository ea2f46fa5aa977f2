// BuiltinTrailDefs: the preset table of the built-in trail definitions and their first-use
// cache.
#include "simulation/BuiltinTrailDefs.h"

#include <array>
#include <cmath>

#include "simulation/CaliberColors.h"
#include "simulation/TrailDefApi.h"
#include "simulation/TrailDefFactory.h"
#include "simulation/TrailDefParams.h"

namespace {

// Markers: a ring 20 metres wide; kind 3 (the aim point) has the thicker ring. In the engine's
// numbering, 1 to 3 are the bright markers of the item under the pointer and 4 to 6 the plain
// ones; within each, the aim point, an item, and a selected item in gold.
struct MarkerRow {
    int32_t kind;  // 0 (and 1) item markers, 3 the aim point
    uint32_t colour;
};
constexpr std::array<MarkerRow, 6> kMarkers = {{
    {3, 0xD0D0D0},
    {0, 0xFFFFFF},
    {0, 0xFFD040},
    {3, 0x808080},
    {0, 0xA8A8A8},
    {0, 0xB89030},
}};

// Launch sparks: flag a picks the colour (cool blue for a free launch position, amber for one in
// use), flag b the slightly larger radius, flag c the large glow with a bright core.
struct SparkRow {
    bool a;
    bool b;
    bool c;
};
constexpr std::array<SparkRow, 8> kSparks = {{
    {false, false, true},
    {false, true, true},
    {true, false, true},
    {true, true, true},
    {false, false, false},
    {false, true, false},
    {true, false, false},
    {true, true, false},
}};
constexpr uint32_t kSparkColours[2] = {0x60A0FF, 0xFFB040};

// Caliber icons: sized definition 1 is big, 2 small, 3 big and a puff. Each is drawn in the
// bright colour of its caliber class and sized by sqrt(k / 12) for the class's caliber k in
// inches.
struct SizedRow {
    bool puff;
    bool big;
};
constexpr std::array<SizedRow, 3> kSized = {{{false, true}, {false, false}, {true, true}}};
constexpr std::array<int32_t, kCaliberClassCount> kCaliberInches = {5,  6,  7,  8,  10,
                                                                    12, 14, 16, 18, 20};
constexpr uint32_t kGrey = 0x808080;

void SetLayer(StarShapeParams& layer, int32_t type, float inside, float outside, uint32_t colour) {
    layer.shapeType = type;
    layer.insideRadius = inside;
    layer.outsideRadius = outside;
    layer.color = static_cast<int32_t>(colour);
}

// The made definitions, each holding the reference the first use took.
std::array<TrailDefApi*, kMarkers.size()> markerDefs{};
std::array<TrailDefApi*, kSparks.size()> sparkDefs{};
std::array<TrailDefApi*, kSized.size() * kCaliberClassCount> sizedDefs{};

template <class SetPreset>
TrailDefApi* MadeOnFirstUse(TrailDefApi*& slot, SetPreset setPreset) {
    if (slot != nullptr) return slot;
    TrailDefFactory* factory = TrailDefFactory::instance();
    if (factory == nullptr) return nullptr;
    TrailDefParams params;
    setPreset(params);
    slot = factory->getSharedTrailDef(params);
    return slot;
}

template <class Slots>
void ReleaseAll(Slots& slots) {
    for (TrailDefApi*& def : slots) {
        if (def != nullptr) def->release();
        def = nullptr;
    }
}

}  // namespace

bool SetMarkerPreset(TrailDefParams& params, int32_t n) {
    if (n < 1 || n > static_cast<int32_t>(kMarkers.size())) return false;
    const MarkerRow& row = kMarkers[static_cast<size_t>(n - 1)];
    params.setPresetBase();
    params.widthMeters = 20.0f;
    const float inside = row.kind < 2 ? 0.32f : 0.3f;
    SetLayer(params.starImages[0].layers[0], StarShapeRing, inside, 0.43f, row.colour);
    return true;
}

bool SetSparkPreset(TrailDefParams& params, int32_t n) {
    if (n < 1 || n > static_cast<int32_t>(kSparks.size())) return false;
    const SparkRow& row = kSparks[static_cast<size_t>(n - 1)];
    params.setPresetBase();
    const float radius = row.b ? 0.431f : 0.43f;
    const uint32_t colour = kSparkColours[row.a ? 1 : 0];
    StarImageParams& image = params.starImages[0];
    if (!row.c) {
        params.widthMeters = 20.0f;
        SetLayer(image.layers[0], StarShapeRing, 0.0f, radius, colour);
        return true;
    }
    params.widthMeters = 60.0f;
    image.numLayers = 2;
    SetLayer(image.layers[0], StarShapeRing, 0.0f, radius / 3.0f, colour);
    SetLayer(image.layers[1], StarShapePowerGradient, 0.0f, radius, colour);
    return true;
}

bool SetSizedPreset(TrailDefParams& params, int32_t n, int32_t caliberClass) {
    if (n < 1 || n > static_cast<int32_t>(kSized.size())) return false;
    if (caliberClass < 0 || caliberClass >= kCaliberClassCount) return false;
    const SizedRow& row = kSized[static_cast<size_t>(n - 1)];
    params.setPresetBase();
    params.isPuff = row.puff ? 1 : 0;
    const float c =
        std::sqrt(static_cast<float>(kCaliberInches[static_cast<size_t>(caliberClass)]) / 12.0f);
    params.widthMeters = 20.0f * c;
    StarImageParams& image = params.starImages[0];
    image.numLayers = 3;
    int32_t caliberColours[3] = {};
    CaliberColorTripleOfClass(caliberClass, caliberColours);
    SetLayer(image.layers[0], StarShapePowerGradient, 0.0f, 0.55f,
             static_cast<uint32_t>(caliberColours[2]));
    SetLayer(image.layers[1], StarShapeStar, 0.03f, row.big ? 0.46f : 0.43f, 0xFFFFFF);
    image.layers[1].numPoints = 4;
    SetLayer(image.layers[2], StarShapeRing, 0.0f, 0.06f, kGrey);
    return true;
}

TrailDefApi* BuiltinMarkerTrailDef(int32_t n) {
    if (n < 1 || n > static_cast<int32_t>(kMarkers.size())) return nullptr;
    return MadeOnFirstUse(markerDefs[static_cast<size_t>(n - 1)],
                          [n](TrailDefParams& p) { SetMarkerPreset(p, n); });
}

TrailDefApi* BuiltinSparkTrailDef(int32_t n) {
    if (n < 1 || n > static_cast<int32_t>(kSparks.size())) return nullptr;
    return MadeOnFirstUse(sparkDefs[static_cast<size_t>(n - 1)],
                          [n](TrailDefParams& p) { SetSparkPreset(p, n); });
}

TrailDefApi* BuiltinSizedTrailDef(int32_t n, int32_t caliberClass) {
    if (n < 1 || n > static_cast<int32_t>(kSized.size())) return nullptr;
    if (caliberClass < 0 || caliberClass >= kCaliberClassCount) return nullptr;
    return MadeOnFirstUse(
        sizedDefs[static_cast<size_t>((n - 1) * kCaliberClassCount + caliberClass)],
        [n, caliberClass](TrailDefParams& p) { SetSizedPreset(p, n, caliberClass); });
}

void ReleaseBuiltinTrailDefs() {
    ReleaseAll(markerDefs);
    ReleaseAll(sparkDefs);
    ReleaseAll(sizedDefs);
}
