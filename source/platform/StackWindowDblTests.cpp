// Tests of StackWindowDbl: the stand-alone ring test and the edge cases of a full ring, a
// resized one and one without storage.
#include "CppUnitLite/TestHarness.h"
#include "platform/StackWindowDbl.h"

Result StackWindowDblUnitTest() {
    bool passed = true;
    StackWindowDbl ring;
    ring.setCapacity(10);
    if (ring.count() != 0 || ring.capacity() != 10) passed = false;
    ring.push(1);
    if (ring.count() != 1 || ring.pop() != 1.0 || ring.count() != 0) passed = false;
    for (int32_t i = 0; i < 10; ++i) {
        ring.push(i);
        if (ring.get(0) != i) passed = false;
    }
    if (ring.count() != 10) passed = false;
    for (int32_t i = 0; i < 10; ++i) {
        if (ring.get(i) != 9 - i) passed = false;
    }
    for (int32_t i = 0; i < 5; ++i) {
        if (ring.pop() != 9 - i) passed = false;
    }
    if (ring.count() != 5) passed = false;
    for (int32_t i = 0; i < 9; ++i) {
        ring.push(i);
        if (ring.get(0) != i) passed = false;
    }
    if (ring.count() != 10) passed = false;
    for (int32_t i = 0; i < 9; ++i) {
        if (ring.get(i) != 8 - i) passed = false;
    }
    if (ring.get(9) != 4.0 || ring.count() != 10) passed = false;
    for (int32_t i = 0; i < 10; ++i) {
        ring.pop();
        if (ring.count() != 9 - i) passed = false;
    }
    ring.push(100);
    ring.clear();
    if (ring.count() != 0) passed = false;
    return passed ? Ok : 1;
}

namespace {

// The ring's values, newest first, as integers for the equality checks.
int32_t Value(const StackWindowDbl& ring, int32_t i) {
    return static_cast<int32_t>(ring.get(i));
}

}  // namespace

struct StackWindowDblFixture : TestFixture {};

TEST_F(StackWindowDbl, AFullRingOverwritesTheOldestAndPopsTheNewest) {
    StackWindowDbl ring;
    ring.setCapacity(3);
    for (const double x : {1.0, 2.0, 3.0, 4.0}) ring.push(x);
    CHECK_EQUAL(3, ring.count());
    CHECK_EQUAL(4, Value(ring, 0));
    CHECK_EQUAL(2, Value(ring, 2));
    CHECK(ring.get(3) == 0.0);
    CHECK(ring.get(-1) == 0.0);
    CHECK(ring.pop() == 4.0);
    CHECK_EQUAL(3, Value(ring, 0));
    CHECK_EQUAL(2, ring.count());
}

TEST_F(StackWindowDbl, SettingTheCapacityClearsTheRing) {
    StackWindowDbl ring;
    ring.setCapacity(4);
    ring.push(5);
    ring.push(6);
    ring.setCapacity(4);
    CHECK_EQUAL(0, ring.count());
    CHECK(ring.get(0) == 0.0);
    ring.push(7);
    CHECK_EQUAL(7, Value(ring, 0));
    ring.setCapacity(2);
    CHECK_EQUAL(2, ring.capacity());
    for (const double x : {1.0, 2.0, 3.0}) ring.push(x);
    CHECK_EQUAL(3, Value(ring, 0));
    CHECK_EQUAL(2, Value(ring, 1));
    CHECK_EQUAL(2, ring.count());
}

TEST_F(StackWindowDbl, WithoutStorageNothingIsStored) {
    StackWindowDbl ring;
    ring.push(1);
    CHECK_EQUAL(0, ring.count());
    CHECK(ring.pop() == 0.0);
    CHECK(ring.get(0) == 0.0);
    ring.setCapacity(3);
    ring.push(1);
    ring.setCapacity(0);
    CHECK_EQUAL(0, ring.capacity());
    ring.push(2);
    CHECK_EQUAL(0, ring.count());
    CHECK(ring.pop() == 0.0);
    ring.setCapacity(-5);
    ring.push(3);
    CHECK_EQUAL(0, ring.count());
}
