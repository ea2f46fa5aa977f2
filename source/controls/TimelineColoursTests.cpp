// Tests of the timeline's colours: the process-wide start-up has copied the seven constants in
// their order.
#include "CppUnitLite/TestHarness.h"
#include "controls/TimelineColours.h"

TEST(TimelineColoursAfterStartUp) {
    const uint32_t kExpected[kTimelineColourCount] = {0x363B2D, 0x090B07, 0x3F3C2D, 0x2A281E,
                                                      0xE8C020, 0x363B2D, 0xC8A01B};
    for (int32_t i = 0; i < kTimelineColourCount; ++i) {
        CHECK_EQUAL_HEX(kExpected[i], TimelineColour(static_cast<TimelineColourIndex>(i)));
    }
}
