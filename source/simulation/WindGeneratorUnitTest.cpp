// WindGeneratorUnitTest: the wind reaches calm and gusts of 10 m/s, with a mean both sample
// series share.
#include <algorithm>
#include <cmath>

#include "simulation/SimulationUnitTests.h"
#include "simulation/WindGenerator.h"

// Samples a strength 1 wind over 2000 steps at two points one metre apart, and passes only if the
// slowest and fastest samples and both means meet fixed bounds in m/s.
Result WindGeneratorUnitTest() {
    WindGenerator wind;
    wind.init(1.0f, 1);
    constexpr int32_t kSteps = 2000;
    constexpr double kStepsPerSecond = 20.0;
    double smallest = 100.0;
    double largest = 0.0;
    double sum = 0.0;
    double sumAtOne = 0.0;
    for (int32_t step = 0; step < kSteps; ++step) {
        const double w = wind.sample(step, 0.0f);
        smallest = std::min(smallest, w);
        largest = std::max(largest, w);
        sum += w;
        sumAtOne += wind.sample(step, 1.0f);
    }
    // Samples are metres per step, so 20 steps per second turn an average of 0.05 into 1 m/s.
    const double mean = sum * kStepsPerSecond / kSteps;
    const double meanAtOne = sumAtOne * kStepsPerSecond / kSteps;
    const bool pass = smallest * kStepsPerSecond <= 0.1 && largest * kStepsPerSecond >= 10.0 &&
                      mean >= 0.1 && mean <= 10.0 && std::fabs(mean - meanAtOne) <= 0.1;
    return pass ? Ok : 1;
}
