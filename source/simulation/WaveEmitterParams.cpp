// WaveEmitterParams: the defaults of a gerb block.
#include "simulation/WaveEmitterParams.h"

#include "maths/ScalarMath.h"

namespace {

// Angles are kept in radians within one turn, as the definition reader stores them.
float StoredAngle(float degrees) {
    return WrapAngleTwoPi(degrees * Pi / 180.0f);
}

}  // namespace

void WaveEmitterParams::setDefaults() {
    clear();
    shellDef = -1;
    emissionsPerSecond = 5.0f;
    up = YAxis;
    durationSteps = 2400;
    speed = 6.5f;
    waveConeAngleMin = StoredAngle(30.0f);
    waveConeAngleMax = waveConeAngleMin;
    waveDutyCycleMin = 1.0f;
    waveDutyCycleMax = 1.0f;
    waveAxisPerturbationMax = StoredAngle(5.0f);
    wavePeriodSteps = 2400;
    cyclePattern = 9;
    cycleFanAngle = StoredAngle(45.0f);
}
