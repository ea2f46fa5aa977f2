// Tests of RandomDirectionTable: the stand-alone RandomUnitVectorGeneratorUnitTest and the cursor.
#include <cmath>

#include "CppUnitLite/TestHarness.h"
#include "maths/MathsUnitTests.h"
#include "maths/RandomDirectionTable.h"

Result RandomUnitVectorGeneratorUnitTest() {
    // A failure is only recorded, so the remaining checks still run.
    bool passed = true;
    RandomDirectionTable directions;
    directions.reset();
    directions.setPosition(5);
    if (directions.position() != 5) passed = false;
    directions.next();
    if (directions.position() != 6) passed = false;
    // Starting again at 0 makes the 4,096 calls below visit each entry exactly once.
    directions.reset();
    for (int i = 0; i < 4096; ++i) {
        const double length = directions.next().length();
        if (std::fabs(1.0 - length) > 0.000001) passed = false;
    }
    return passed ? Ok : 1;
}

struct RandomDirectionTableFixture : TestFixture {};

TEST_F(RandomDirectionTable, CursorWrapsAfterTheTable) {
    RandomDirectionTable directions;
    const Vec3 first = directions.next();
    const Vec3 second = directions.next();
    // The first two entries must differ, or the comparisons after the wrap could not tell one
    // position from the other.
    CHECK_EQUAL(false, first.equals(second));
    // Two entries are already drawn, so counting from 2 brings the total to 4,096 and the cursor
    // back to 0.
    for (int i = 2; i < 4096; ++i) directions.next();
    CHECK_EQUAL(0, directions.position());
    CHECK_EQUAL(true, directions.next().equals(first));
    // Positions wrap as well: 4097 masked with 4095 is 1, the place of the second entry.
    directions.setPosition(4096 + 1);
    CHECK_EQUAL(1, directions.position());
    CHECK_EQUAL(true, directions.next().equals(second));
}
