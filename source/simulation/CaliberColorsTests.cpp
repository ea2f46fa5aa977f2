// Tests of the caliber classes: a caliber on a class bound belongs to the next class, and the
// colours of the classes at both ends.
#include "CppUnitLite/TestHarness.h"
#include "simulation/CaliberColors.h"

TEST(CaliberClassBoundsBelongToTheNextClass) {
    struct Case {
        float meters;
        int32_t expectedClass;
    };
    constexpr Case kCases[] = {
        {0.0f, 0},   {0.0489f, 0}, {0.049f, 1}, {0.056f, 1}, {0.057f, 2}, {0.076f, 3},
        {0.09f, 4},  {0.114f, 4},  {0.115f, 5}, {0.14f, 6},  {0.16f, 7},  {0.19f, 8},
        {0.215f, 8}, {0.216f, 9},  {0.5f, 9},   {-1.0f, 0},
    };
    for (const Case& c : kCases) CHECK_EQUAL(c.expectedClass, CaliberClassFromMeters(c.meters));
}

TEST(CaliberColorTriplesOfTheEndClasses) {
    int32_t colors[3] = {};
    CaliberColorTripleFromMeters(0.0f, colors);
    CHECK_EQUAL_HEX(0x222946, colors[0]);
    CHECK_EQUAL_HEX(0x626986, colors[1]);
    CHECK_EQUAL_HEX(0x002DE8, colors[2]);
    CaliberColorTripleFromMeters(0.305f, colors);
    CHECK_EQUAL_HEX(0x514836, colors[0]);
    CHECK_EQUAL_HEX(0x8C8371, colors[1]);
    CHECK_EQUAL_HEX(0xFDA800, colors[2]);
}
