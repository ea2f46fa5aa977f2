// TrailDefPresets: the parameter blocks the built-in trail definitions start from.
#include "simulation/TrailDefParams.h"

void TrailDefParams::setPresetBase() {
    // The struct has no initialisers, and the factory compares whole blocks, so a leftover word
    // would keep equal definitions from being shared.
    clear();
    numRenditions = 4;
    durationSteps = 1;
    imageFormat = 1;
    rebuild = 1;
    numVariations = 1;
    ImageRendererParams& v = variations[0];
    v.maxIntensity = 0;  // the shapes at their own brightness
    v.firstFrameIntensityScale = 0.5f;
    v.lastFrameIntensityScale = 0.25f;
    v.firstFrameImageScale = 1.0f;
    v.lastFrameImageScale = 1.0f;
    numImageRendererDefs = 1;
    StarImageParams& image = starImages[0];
    image.gammaCorrectionFactor = 0.85f;
    image.numLayers = 1;
    StarShapeParams& layer = image.layers[0];
    layer.shapeType = StarShapeRing;
    layer.outsideRadius = 0.6f;
    layer.color = 0xFF8050;
}

void TrailDefParams::setBasicPreset() {
    // Must come first: it clears the block and sets 4 positions and 1 frame, which the lines below
    // replace.
    setPresetBase();
    widthPixels = 2;
    numRenditions = 16;
    durationSteps = 7;
}
