// ConfigInterpreter: the image renderer defs with their layers, read before the trail defs, and
// the trail defs with their variations, each of which takes a copy of the star image it names.
#include <algorithm>
#include <array>

#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionChecks.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/SectionEntries.h"
#include "maths/IntVec3.h"
#include "maths/ScalarMath.h"
#include "maths/Vec3.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

using enum AttributeConversion;

// Passed to indexedAttribute as the largest accepted count, which keeps the index into a star
// image's layers below this limit. The next constant does the same for a trail def's variations.
constexpr uint32_t kLayersMax = StarImageLayersMax;
constexpr uint32_t kVariationsMax = TrailDefVariationsMax;
constexpr int32_t kMaxIntensityMax = 255;
// A triple's largest component is a colour channel; the intensity scale is a quarter of it.
constexpr int32_t kChannelsPerIntensity = 4;
constexpr int32_t kDefaultMaxIntensity = 28;
// Used when a layer names no color; it packs to 0xFF8050.
constexpr IntVec3 kDefaultColor{255, 128, 80};

// Serves two checks: the range in the rule row and the separate refusal of 0 in
// readImageRendererDef.
constexpr wchar_t kGammaMessage[] =
    L"GammaCorrectionFactor unspecified or out of range (0.0, 1.0].\n";
constexpr wchar_t kShowDemoWindowMessage[] = L"ShowDemoWindow value unspecified (true or false).\n";
constexpr wchar_t kInsideExceedsOutsideMessage[] = L"InsideRadius cannot exceed outsideRadius.\n";
constexpr wchar_t kInsideRadiusMessage[] =
    L"InsideRadius unspecified or out of range [0.0, 100.0].\n";
constexpr wchar_t kColorMessage[] =
    L"Invalid or unspecified color.  Format: #(r g b).  Range: 0 <= r,g,b <= 255.\n";
constexpr wchar_t kShapeTypeMessage[] =
    L"ShapeType must be: ring, gradient, powerGradient, reverseGradient, gradientSpokes, or "
    L"star.\n";
constexpr wchar_t kNumRenditionsMessage[] =
    L"NumRenditions unspecified or invalid; must be 1, 4, 9, or 16.\n";
constexpr wchar_t kIsPuffMessage[] = L"IsPuff flag requires a value: true or false.\n";
constexpr wchar_t kMaxIntensityMessage[] = L"MaxIntensity unspecified or out of range 0..255.\n";
constexpr wchar_t kImageRendererDefMessage[] = L"ImageRendererDef unspecified or out of range.\n";

// Closed includes 0, so the row alone lets a gamma of 0 through; the caller has to test for it
// after reading.
const AttributeRule<StarImageParams> kImageRendererDefRules[] = {
    {&symGammaCorrectionFactor, Float, 0.85, Closed(0.0, 1.0), kGammaMessage,
     &StarImageParams::gammaCorrectionFactor},
};

// The layer attributes up to insideRadius, whose range is checked after its comparison.
const AttributeRule<StarShapeParams> kLayerRules[] = {
    {&symNumPoints, IntTruncated, 0.0, Closed(0.0, 100.0),
     L"NumPoints unspecified or out of range 0..100.\n", &StarShapeParams::numPoints},
    {&symOutsideRadius, Float, 0.6, Closed(0.0, 100.0),
     L"OutsideRadius unspecified or out of range [0.0, 100.0].\n", &StarShapeParams::outsideRadius},
    {&symInsideRadius, Float, 0.0, AnyNumber, kInsideRadiusMessage, &StarShapeParams::insideRadius},
};
// Kept apart from the angle offset because the color is read between the two. The order matters:
// only the first error is kept, so moving a row changes which message a definition with several
// mistakes gets.
const AttributeRule<StarShapeParams> kSharpnessRule[] = {
    {&symSharpness, Float, 0.0, Closed(0.0, 1.0),
     L"Sharpness unspecified or out of range [0.0, 1.0].\n", &StarShapeParams::sharpness},
};
// The limits are in degrees, so the check has to run before readLayer converts the value to
// radians.
const AttributeRule<StarShapeParams> kAngleOffsetRule[] = {
    {&symAngleOffset, Float, 0.0, Closed(-360.0, 360.0),
     L"AngleOffset unspecified or out of range in degrees [-360.0, 360.0].\n",
     &StarShapeParams::angleOffset},
};

// numRenditions takes any number here because its legal values form a set and not a range;
// readTrailDefs tests them afterwards. Truncation comes first, so 4.9 is accepted as 4.
const AttributeRule<TrailDefParams> kTrailDefRules[] = {
    {&symDurationSteps, IntTruncated, 7.0, Closed(1.0, 60.0),
     L"DurationSteps unspecified or out of range 1..60.\n", &TrailDefParams::durationSteps},
    {&symWidthPixels, IntTruncated, 2.0, Closed(1.0, 4.0),
     L"WidthPixels unspecified or out of range 1..4.\n", &TrailDefParams::widthPixels},
    {&symWidthMeters, Float, 0.0, Closed(0.0, 60.0),
     L"WidthMeters unspecified or out of range [0.0, 60.0].\n", &TrailDefParams::widthMeters},
    {&symNumRenditions, IntTruncated, 1.0, AnyNumber, kNumRenditionsMessage,
     &TrailDefParams::numRenditions},
};

// The variation attributes after maxIntensity. imageRendererDef stands last: it is checked after
// gravity and windResistance, and reading it has no other effect that would come earlier.
const AttributeRule<ImageRendererParams> kVariationRules[] = {
    {&symFirstFrameIntensityScale, Float, 0.25, Closed(0.0, 1.0),
     L"FirstFrameIntensityScale unspecified or out of range [0.0, 1.0].\n",
     &ImageRendererParams::firstFrameIntensityScale},
    {&symLastFrameIntensityScale, Float, 0.5, Closed(0.0, 1.0),
     L"LastFrameIntensityScale unspecified or out of range [0.0, 1.0].\n",
     &ImageRendererParams::lastFrameIntensityScale},
    // The first frame may be drawn up to twice its size; the message keeps its stored text.
    {&symFirstFrameImageScale, Float, 1.0, Closed(0.0, 2.0),
     L"FirstFrameImageScale unspecified or out of range [0.0, 1.0].\n",
     &ImageRendererParams::firstFrameImageScale},
    {&symLastFrameImageScale, Float, 1.0, Closed(0.0, 1.0),
     L"LastFrameImageScale unspecified or out of range [0.0, 1.0].\n",
     &ImageRendererParams::lastFrameImageScale},
    {&symNumSparkles, IntTruncated, 0.0, Closed(0.0, 255.0),
     L"NumSparkles unspecified or out of range 0..255.\n", &ImageRendererParams::numSparkles},
    {&symSparkleIntensity, IntTruncated, 0.0, Closed(0.0, 255.0),
     L"SparkleIntensity unspecified or out of range 0..255.\n",
     &ImageRendererParams::sparkleIntensity},
    {&symGravity, Float, 0.0, Closed(-1.0, 1.0),
     L"Gravity unspecified or out of range [-1.0, 1.0].\n", &ImageRendererParams::gravity},
    {&symWindResistance, Float, 0.0, Closed(0.0, 1.0),
     L"WindResistance unspecified or out of range [0.0, 1.0].\n",
     &ImageRendererParams::windResistance},
    {&symImageRendererDef, IntTruncated, 0.0, AnyNumber, kImageRendererDefMessage,
     &ImageRendererParams::imageRendererDef},
};

// Holds the address of the symbol variable and not the symbol, so the name is looked up at the
// time of the search.
struct ShapeTypeRow {
    Symbol* const* name;
    StarShapeType code;
};
// No code in this table may be 0, since ShapeTypeCode returns 0 for a name it does not find.
const std::array<ShapeTypeRow, 6> kShapeTypes = {{
    {&symRing, StarShapeRing},
    {&symGradient, StarShapeGradient},
    {&symPowerGradient, StarShapePowerGradient},
    {&symReverseGradient, StarShapeReverseGradient},
    {&symGradientSpokes, StarShapeGradientSpokes},
    {&symStar, StarShapeStar},
}};

bool IsRenditionCount(int32_t n) {
    return n == 1 || n == 4 || n == 9 || n == 16;
}

// Compares symbols by pointer, which relies on equal names being the same Symbol object. The
// result 0 means unknown, and the caller must turn it into an error.
int32_t ShapeTypeCode(const Symbol* shape) {
    for (const ShapeTypeRow& row : kShapeTypes) {
        if (*row.name == shape) return row.code;
    }
    return 0;
}

// A layer's colour: an int triple as it is, a float triple truncated, each channel in 0..255.
Result ReadColor(const AttributeSite& site, int32_t* out) {
    IntVec3 color = kDefaultColor;
    const Uval* binding = FindBinding(site.elements, symColor);
    if (binding != nullptr) {
        const Uval* value = BindingValue(binding);
        // Covers both a color without a value and one that is not a triple, such as (color 5).
        if (value == nullptr || !value->isTriple()) return site.fail(binding, kColorMessage);
        color = value->intTripleValue();
    }
    // The check must come before the packing: each channel gets 8 bits, and a channel of 256 would
    // spill into its neighbour. For #(255 128 80) the result is 255 * 65536 + 128 * 256 + 80 =
    // 16744528.
    if (!IsColorTripleInRange(color.x, color.y, color.z)) return site.fail(binding, kColorMessage);
    *out = color.x * 65536 + color.y * 256 + color.z;
    return Ok;
}

// A variation's intensity: a number truncated, or a quarter of a triple's largest component.
Result ReadMaxIntensity(const AttributeSite& site, int32_t* out) {
    int32_t intensity = kDefaultMaxIntensity;
    const Uval* binding = FindBinding(site.elements, symMaxIntensity);
    if (binding != nullptr) {
        const Uval* value = BindingValue(binding);
        if (value == nullptr || !value->isNumberOrTriple()) {
            return site.fail(binding, kMaxIntensityMessage);
        }
        if (value->isTriple()) {
            const IntVec3 channels = value->intTripleValue();
            // Integer division drops the remainder: #(255 128 80) gives 255 / 4 = 63. A largest
            // component of 1023 still gives 255 and passes, while 1024 gives 256 and fails below.
            intensity = std::max({channels.x, channels.y, channels.z}) / kChannelsPerIntensity;
        } else {
            intensity = value->intValue();
        }
    }
    // Tested after both forms are reduced to one number, so triples and plain numbers share the
    // limit. The default of 28 passes, so a failure here belongs to a value that was written out.
    if (intensity < 0 || intensity > kMaxIntensityMax) {
        return site.fail(binding, kMaxIntensityMessage);
    }
    *out = intensity;
    return Ok;
}

}  // namespace

// Fills imageRendererDefs_ and its count, which readTrailDefVariation uses as its limit and
// copyStarImages as its source; hence it has to succeed before readTrailDefs runs. The minimum is
// 0, so a definition without image renderer defs passes. Any failure returns 1 at once, leaving
// the defs read so far in the record.
Result ConfigInterpreter::readImageRendererDef(const Uval* chain) {
    if (indexedAttribute(chain, 0, symImageRendererDef, symNumImageRendererDefs,
                         &numImageRendererDefs_, ConfigImageRendererDefsMax,
                         FireworkDefKeywords(FireworkDefList::imageRendererDefAttributeList),
                         FireworkDefKeywords(FireworkDefList::imageRendererDefSubsectionList)) !=
        Ok) {
        return 1;
    }
    for (uint32_t i = 0; i < numImageRendererDefs_; ++i) {
        // indexedAttribute has already made sure that each index below the count occurs once, so
        // the entry exists wherever it stands in the chain.
        const Uval* entry = SectionEntry(chain, symImageRendererDef, i);
        const AttributeSite site{*this, EntryElements(entry), entry, chain};
        StarImageParams& image = imageRendererDefs_[i];
        // The array slot belongs to the record and is reused, so old values are cleared before the
        // new ones are read.
        image.clear();
        if (readAttributes(kImageRendererDefRules, image, site.elements, entry, chain) != Ok) {
            return 1;
        }
        // The range is open at 0: a gamma of 0 would draw nothing.
        if (image.gammaCorrectionFactor == 0.0f) {
            return site.fail(FindBinding(site.elements, symGammaCorrectionFactor), kGammaMessage);
        }
        // The conditions run from left to right and stop at the first failure, so the layers are
        // read only after the image's own attributes have passed.
        if (site.readTruthValue(symShowDemoWindow, false, false, kShowDemoWindowMessage,
                                &image.showDemoWindow) != Ok ||
            readLayer(chain, entry, image) != Ok) {
            return 1;
        }
    }
    return Ok;
}

// Reads the layers nested in one image renderer def; at least one is required. Errors within a
// layer are placed at that layer's entry, while the whole definition is passed along as the chain.
// Each check returns on failure, so the checks below may rely on the values tested above them.
Result ConfigInterpreter::readLayer(const Uval* chain, const Uval* entry,
                                    StarImageParams& starImage) {
    const Uval* section = EntryElements(entry);
    uint32_t numLayers = 0;
    if (indexedAttribute(section, 1, symLayer, symNumLayers, &numLayers, kLayersMax,
                         FireworkDefKeywords(FireworkDefList::layerAttributeList), nullptr) != Ok) {
        return 1;
    }
    starImage.numLayers = static_cast<int32_t>(numLayers);
    for (uint32_t j = 0; j < numLayers; ++j) {
        const Uval* layerEntry = SectionEntry(section, symLayer, j);
        const AttributeSite site{*this, EntryElements(layerEntry), layerEntry, chain};
        StarShapeParams& layer = starImage.layers[j];
        layer.clear();
        if (readAttributes(kLayerRules, layer, site.elements, layerEntry, chain) != Ok) {
            return 1;
        }
        const Uval* inside = FindBinding(site.elements, symInsideRadius);
        // Compares the values as read, defaults included: an insideRadius of 0.7 without an
        // outsideRadius fails against the default 0.6.
        if (layer.insideRadius > layer.outsideRadius) {
            return site.fail(inside, kInsideExceedsOutsideMessage);
        }
        // An insideRadius above 100 has already failed the comparison, because outsideRadius is at
        // most 100 by its rule. What this catches is a negative value, and also NaN, for which the
        // negated form is needed.
        if (!(layer.insideRadius >= 0.0f && layer.insideRadius <= 100.0f)) {
            return site.fail(inside, kInsideRadiusMessage);
        }
        // Three reads in a fixed order, joined so that the first failure ends them and its message
        // is the one reported.
        if (readAttributes(kSharpnessRule, layer, site.elements, layerEntry, chain) != Ok ||
            ReadColor(site, &layer.color) != Ok ||
            readAttributes(kAngleOffsetRule, layer, site.elements, layerEntry, chain) != Ok) {
            return 1;
        }
        // From here on the field holds radians: 90 degrees become about 1.571 before the wrap.
        // Reading the rule again after this step would put degrees back.
        layer.angleOffset = WrapAngleTwoPi(layer.angleOffset * Pi / 180.0f);
        Symbol* shape = nullptr;
        // Accepts any symbol, with ring for an absent attribute. Whether the symbol names a known
        // shape is settled by the code 0 test that follows.
        if (site.readSymbol(symShapeType, symRing, kShapeTypeMessage, &shape) != Ok) return 1;
        layer.shapeType = ShapeTypeCode(shape);
        if (layer.shapeType == 0) {
            return site.fail(FindBinding(site.elements, symShapeType), kShapeTypeMessage);
        }
    }
    return Ok;
}

// Each trail def is read in full, its variations checked against the image renderer defs, and only
// then given its star images. The minimum count is 0, so a definition without trail defs is fine.
// It needs numImageRendererDefs_ and imageRendererDefs_ already filled by readImageRendererDef.
Result ConfigInterpreter::readTrailDefs(const Uval* chain) {
    if (indexedAttribute(chain, 0, symTrailDef, symNumTrailDefs, &numTrailDefs_, ConfigTrailDefsMax,
                         FireworkDefKeywords(FireworkDefList::trailDefAttributeList),
                         FireworkDefKeywords(FireworkDefList::trailDefSubsectionList)) != Ok) {
        return 1;
    }
    for (uint32_t i = 0; i < numTrailDefs_; ++i) {
        const Uval* entry = SectionEntry(chain, symTrailDef, i);
        // A trail-def attribute that fails while absent is reported at the whole definition.
        const AttributeSite site{*this, EntryElements(entry), chain, chain};
        TrailDefParams& trailDef = trailDefs_[i];
        trailDef.clear();
        if (readAttributes(kTrailDefRules, trailDef, site.elements, chain, chain) != Ok) {
            return 1;
        }
        // Set by hand after clear, since none of the trail def rules fills this field.
        trailDef.imageFormat = 1;
        // An absent attribute has been read as 1 and passes, so a failure here comes from a
        // written value, for example 2 or 5.
        if (!IsRenditionCount(trailDef.numRenditions)) {
            return site.fail(FindBinding(site.elements, symNumRenditions), kNumRenditionsMessage);
        }
        if (site.readTruthValue(symIsPuff, false, true, kIsPuffMessage, &trailDef.isPuff) != Ok ||
            readTrailDefVariation(chain, entry, trailDef) != Ok) {
            return 1;
        }
        // Must come after readTrailDefVariation has succeeded: the copy uses each variation's
        // imageRendererDef as an array index without checking it again.
        copyStarImages(trailDef);
    }
    return Ok;
}

// Reads the variations nested in one trail def; at least one is required. On return with Ok, each
// imageRendererDef is a valid index into the record's imageRendererDefs_, which copyStarImages
// relies on.
Result ConfigInterpreter::readTrailDefVariation(const Uval* chain, const Uval* entry,
                                                TrailDefParams& trailDef) {
    const Uval* section = EntryElements(entry);
    uint32_t numVariations = 0;
    if (indexedAttribute(section, 1, symVariation, symNumVariations, &numVariations, kVariationsMax,
                         FireworkDefKeywords(FireworkDefList::trailDefVariationAttributeList),
                         nullptr) != Ok) {
        return 1;
    }
    // Stored before the variations are read, so after a failure the count may include entries that
    // were not filled.
    trailDef.numVariations = static_cast<int32_t>(numVariations);
    for (uint32_t k = 0; k < numVariations; ++k) {
        const Uval* variationEntry = SectionEntry(section, symVariation, k);
        const AttributeSite site{*this, EntryElements(variationEntry), variationEntry, chain};
        ImageRendererParams& variation = trailDef.variations[k];
        variation.clear();
        // The intensity has its own reader because it may also be a triple, which the rule rows do
        // not cover. It goes first so that its error takes precedence over those of the rows.
        if (ReadMaxIntensity(site, &variation.maxIntensity) != Ok ||
            readAttributes(kVariationRules, variation, site.elements, variationEntry, chain) !=
                Ok) {
            return 1;
        }
        // The cast lets one comparison catch both ends: -1 becomes 4294967295 and fails like any
        // index that is too large. Without image renderer defs the limit is 0, so even the default
        // index 0 fails, and a trail def therefore needs at least one of them.
        if (static_cast<uint32_t>(variation.imageRendererDef) >= numImageRendererDefs_) {
            return site.fail(FindBinding(site.elements, symImageRendererDef),
                             kImageRendererDefMessage);
        }
    }
    return Ok;
}

// Gives the trail def its own compact set of images and renumbers the variations to match.
// Variations naming defs 5, 2 and 5 get slots 0, 1 and 0, with def 5 copied to starImages[0], def
// 2 to starImages[1] and a count of 2. Afterwards imageRendererDef refers to starImages and no
// longer to the record's list, so a second call on the same trail def would read the slots as
// record indices.
void ConfigInterpreter::copyStarImages(TrailDefParams& trailDef) const {
    // Maps a record index to its slot, with -1 for a def not copied yet. It covers the largest
    // number of defs a record may hold, so a checked index fits.
    std::array<int32_t, ConfigImageRendererDefsMax> slotOf;
    slotOf.fill(-1);
    int32_t numSlots = 0;
    for (int32_t k = 0; k < trailDef.numVariations; ++k) {
        ImageRendererParams& variation = trailDef.variations[k];
        const auto index = static_cast<size_t>(variation.imageRendererDef);
        // Only the first variation that names a def copies it; later ones share the slot. There
        // can thus be no more slots than variations.
        if (slotOf[index] < 0) {
            slotOf[index] = numSlots;
            trailDef.starImages[numSlots] = imageRendererDefs_[index];
            ++numSlots;
        }
        variation.imageRendererDef = slotOf[index];
    }
    trailDef.numImageRendererDefs = numSlots;
}
