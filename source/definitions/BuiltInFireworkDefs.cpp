// BuiltInFireworkDefs: one line per element of each definition list.
#include "definitions/BuiltInFireworkDefs.h"

// Definitions 0 and 2 differ only in their number.
#define FW_STAR_WITH_TRAIL_BODY                                                                  \
    L" (:launchPosition #(0.0 0.0 0.0) launchPosGui \"Launch position\")"                        \
    L" (:launchVelocity #(0.0 6.5 0.0) launchVelGui \"Launch velocity\")"                        \
    L" (:trailColor #(0xff 0x80 0x50) colorGui \"Trail color\")"                                 \
    L" (:trailDuration 7 durationGui 3 15 \"Trail length\")"                                     \
    L" (:trailIntensity 0x1c intensityGui 0x10 0x50 \"Trail intensity\")"                        \
    L" (:starDuration 40 durationGui 10 70 \"Star lifetime\")"                                   \
    L" (:starGravity -0.2 sliderGui -0.1 -1.0 \"Gravity\")"                                      \
    L" (:starWindResistance 0.05 sliderGui 0.0 0.1 \"Wind resistance\")"                         \
    L" (:starSizeAtEndOfLife 0.2 sliderGui 0.0 1.0 \"Star terminal momentum\")"                  \
    L" (maxVisibleSteps (+ :starDuration :trailDuration))"                                       \
    L" (numLaunches 1)"                                                                          \
    L" (launch 0 (shellDef 0) (position :launchPosition) (velocity :launchVelocity))"            \
    L" (numImageRendererDefs 1)"                                                                 \
    L" (imageRendererDef 0 (numLayers 1) (gammaCorrectionFactor 0.85) (layer 0 (sharpness 0.01)" \
    L" (insideRadius 0) (outsideRadius 0.6) (numPoints 0) (angleOffset 0) (shapeType ring)"      \
    L" (color :trailColor)))"                                                                    \
    L" (numTrailDefs 1)"                                                                         \
    L" (trailDef 0 (widthPixels 2) (numRenditions 16) (durationSteps :trailDuration)"            \
    L" (numVariations 1) (variation 0 (maxIntensity :trailIntensity)"                            \
    L" (firstFrameIntensityScale 0.5) (lastFrameIntensityScale 0.25) (imageRendererDef 0)))"     \
    L" (numShellDefs 1)"                                                                         \
    L" (shellDef 0 (numTrailEmitters 1) (numGerbs 0) (durationSteps :starDuration)"              \
    L" (gravity :starGravity) (windResistance :starWindResistance)"                              \
    L" (sizeAtEndOfLife :starSizeAtEndOfLife) (trailEmitter 0 (trailDef 0)"                      \
    L" (nose (min 4 :trailDuration)) (spread 0.0) (spacing 0.5) (offsetSteps 0)"                 \
    L" (randomOffsetSteps 0))))"

const wchar_t* BuiltInFireworkDef0Text() {
    return L"(fireworkDef 0" FW_STAR_WITH_TRAIL_BODY;
}

const wchar_t* BuiltInFireworkDef2Text() {
    return L"(fireworkDef 2" FW_STAR_WITH_TRAIL_BODY;
}

#undef FW_STAR_WITH_TRAIL_BODY

// Definition 1 defines its labels inside the sections that use them.
const wchar_t* BuiltInFireworkDef1Text() {
    return L"(fireworkDef 1"
           L" (maxVisibleSteps (+ :fountainDuration :starDuration :trailDuration))"
           L" (numLaunches 1)"
           L" (:launchPosition #(0.0 0.0 0.0) launchPosGui \"Launch position\")"
           L" (launch 0 (shellDef 1) (position :launchPosition)"
           L" (:launchVelocity #(0.0 6.5 0.0) launchVelGui \"Launch velocity\")"
           L" (velocity :launchVelocity))"
           L" (numTrailDefs 1)"
           L" (numImageRendererDefs 1)"
           L" (imageRendererDef 0 (gammaCorrectionFactor 0.85) (numLayers 1) (layer 0"
           L" (insideRadius 0) (outsideRadius 0.6) (numPoints 0) (sharpness 0.01) (angleOffset 0)"
           L" (shapeType ring) (:trailColor #(0xff 0x80 0x50) colorGui \"Trail color\")"
           L" (color :trailColor)))"
           L" (trailDef 0 (widthPixels 2) (numRenditions 16)"
           L" (:trailDuration 7 durationGui 3 15 \"Trail length\") (durationSteps :trailDuration)"
           L" (numVariations 1) (variation 0"
           L" (:trailIntensity 0x1c intensityGui 0x10 0x50 \"Trail intensity\")"
           L" (maxIntensity :trailIntensity) (firstFrameIntensityScale 0.5)"
           L" (lastFrameIntensityScale 0.25) (imageRendererDef 0)))"
           L" (numShellDefs 2)"
           L" (shellDef 0 (numTrailEmitters 1) (numGerbs 0)"
           L" (:starDuration 40 durationGui 10 70 \"Star lifetime\") (durationSteps :starDuration)"
           L" (:starGravity -0.2) (gravity :starGravity) (:starWindResistance 0.05)"
           L" (windResistance :starWindResistance) (:starSizeAtEndOfLife 0.2)"
           L" (sizeAtEndOfLife :starSizeAtEndOfLife) (trailEmitter 0 (trailDef 0)"
           L" (nose (min 4 :trailDuration)) (spread 0.0) (spacing 0.5) (offsetSteps 0)"
           L" (randomOffsetSteps 0)))"
           L" (shellDef 1 (numTrailEmitters 0) (numGerbs 1)"
           L" (:fountainDuration 150 durationGui 10 500 \"Fountain duration\")"
           L" (durationSteps :fountainDuration) (gravity 0.0) (windResistance 0.0)"
           L" (sizeAtEndOfLife 1.0) (gerb 0 (shellDef 0)"
           L" (:fountainHeight 6.4 fountainHeightGui 1.0 10.0 \"Fountain height\")"
           L" (speed :fountainHeight)"
           L" (:fountainWidthMin 30.0 fountainWidthGui 0.0 30.0 \"Fountain width\")"
           L" (waveConeAngleMin :fountainWidthMin)"
           L" (:fountainWidthMax 30.0 fountainWidthGui 0.0 30.0 \"Fountain width\")"
           L" (waveConeAngleMax :fountainWidthMax)"
           L" (:fountainIntensity 110 fountainIntensityGui 10 100 \"Fountain intensity\")"
           L" (emissionsPerSecond :fountainIntensity) (delaySteps 0)"
           L" (durationSteps :fountainDuration)"
           L" (:fountainAngle #(0.0 1.0 0.0) fountainUpGui \"Fountain angle\")"
           L" (up :fountainAngle))))";
}
