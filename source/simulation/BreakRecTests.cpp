// Tests of star emission at a break: start points and velocities, the seeded pattern start, life
// reductions, repeatability, children and the custom matrix.
#include <cmath>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "simulation/BreakParams.h"
#include "simulation/FakeSimulator.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/SphereBreakPattern.h"
#include "simulation/Star.h"
#include "values/SymbolTable.h"

namespace {

// A def without breaks that lives the given number of steps. The caller owns the reference and
// releases it.
ShellDef* StarDef(uint32_t steps) {
    return ShellDef::create(0, 0, 0, SoundDefRef::none(), steps, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                            nullptr);
}

// A still break: no perturbation, speed reduction, spin or tilt.
BreakParams StillBreak(uint32_t stars, uint32_t pattern = BreakPatternCodeBase) {
    BreakParams p;
    p.clear();
    p.numShells = stars;
    p.pattern = pattern;
    p.up = YAxis;
    p.delaySteps = 10;
    p.speed = 6.5f;
    p.initialPatternRadius = 0.5f;
    return p;
}

// A one-break def around the children.
ShellDef* BreakDef(const BreakParams& p, std::array<ShellDef*, 3> children) {
    // The break is stored at index 0, which the tests read back with breakAt(0). The caller
    // releases the def.
    ShellDef* def =
        ShellDef::create(0, 0, 1, SoundDefRef::none(), 20, -0.2f, 0.05f, 1.0f, 0.0f, 0.0f, nullptr);
    def->setBreak(0, p, children, {nullptr, nullptr});
    return def;
}

// The velocity is the only part of the parent that emit reads.
Star Parent(const Vec3& velocity) {
    Star star;
    star.init(velocity, 10, 0.0f, Vec3{});
    return star;
}

// The launched shells, oldest first.
std::vector<Shell*> Launched(const FakeSimulator& simulator) {
    // The simulator lists the newest shell first. Reversing the list makes index i the i-th star
    // thrown, which lets the tests compare it with entry i of the direction table.
    std::vector<Shell*> shells = simulator.shells();
    return {shells.rbegin(), shells.rend()};
}

// Compares each component with an absolute tolerance, since the expected values are worked out in
// a different order from those in emit.
bool Near(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f &&
           std::fabs(a.z - b.z) < 1e-5f;
}

}  // namespace

struct BreakRecFixture : TestFixture {
    FakeSimulator simulator;
    ShellDef* child = StarDef(40);
    // The stars go before the child def they were launched with.
    void tearDown() override {
        simulator.releaseShells();
        child->release();
    }
};

TEST_F(BreakRec, StillSphereStartsOnItsRadius) {
    ShellDef* def = BreakDef(StillBreak(5), {child, nullptr, nullptr});
    const Vec3 p{10.0f, 50.0f, -3.0f};
    const Vec3 parentVelocity{1.0f, -2.0f, 0.5f};
    def->breakAt(0).emit(&simulator, 7, p, Parent(parentVelocity), 1234, 0, 1234);
    const std::vector<Shell*> stars = Launched(simulator);
    CHECK_EQUAL(5u, stars.size());
    for (size_t i = 0; i < stars.size(); ++i) {
        // With more than one star the pattern starts from 0, and a still break leaves its
        // directions unturned, so star i takes table entry i.
        const Vec3& d = SphereBreakPattern::tableEntry(static_cast<uint32_t>(i));
        // 0.6 is the lift of 1.2 times the radius 0.5.
        const Vec3 start{p.x + d.x * 0.5f, p.y + d.y * 0.5f + 0.6f, p.z + d.z * 0.5f};
        // The direction times the speed 6.5, plus the parent's velocity component by component.
        const Vec3 velocity{d.x * 6.5f + 1.0f, d.y * 6.5f - 2.0f, d.z * 6.5f + 0.5f};
        CHECK(Near(stars[i]->star().position, start));
        CHECK(Near(stars[i]->star().velocity, velocity));
        CHECK_EQUAL(7, stars[i]->frameNumber());
        CHECK(stars[i]->def() == child);
        CHECK_EQUAL(1, stars[i]->referenceCount());  // the list's only
    }
    def->release();
}

TEST_F(BreakRec, OneStarTakesASeededTableDirectionTwoTheFirstPair) {
    ShellDef* one = BreakDef(StillBreak(1), {child, nullptr, nullptr});
    ShellDef* two = BreakDef(StillBreak(2), {child, nullptr, nullptr});
    std::vector<Vec3> singles;
    // Stars from the three breaks pile up in the simulator; the head is the newest, so it is the
    // one just thrown.
    for (int32_t seed : {3, 400, 9001}) {
        one->breakAt(0).emit(&simulator, 0, Vec3{}, Parent(Vec3{}), seed, 0, seed);
        const Vec3 v = simulator.head->star().velocity;
        // The parent is at rest and the speed is not reduced, so dividing by 6.5 gives the
        // direction back.
        singles.push_back({v.x / 6.5f, v.y / 6.5f, v.z / 6.5f});
    }
    bool found = true;
    for (const Vec3& d : singles) {
        bool inTable = false;
        for (uint32_t i = 0; i < SphereBreakPattern::kTableSize; ++i)
            inTable = inTable || Near(d, SphereBreakPattern::tableEntry(i));
        found = found && inTable;
    }
    CHECK(found);
    // Two seeds may happen to pick the same entry, so this fails only when all three directions
    // agree.
    CHECK(!Near(singles[0], singles[1]) || !Near(singles[1], singles[2]));
    // Clears the single stars, so that the next list holds the pair alone.
    simulator.releaseShells();
    two->breakAt(0).emit(&simulator, 0, Vec3{}, Parent(Vec3{}), 77, 0, 77);
    const std::vector<Shell*> pair = Launched(simulator);
    CHECK_EQUAL(2u, pair.size());
    // Two stars are enough to switch off the random start: they take entries 0 and 1 whatever the
    // seed.
    for (size_t i = 0; i < pair.size(); ++i) {
        const Vec3 v = pair[i]->star().velocity;
        CHECK(Near(Vec3{v.x / 6.5f, v.y / 6.5f, v.z / 6.5f},
                   SphereBreakPattern::tableEntry(static_cast<uint32_t>(i))));
    }
    one->release();
    two->release();
}

TEST_F(BreakRec, AxialReductionFollowsTheDirection) {
    BreakParams p = StillBreak(64);
    p.maxAxialDurationStepsReductionFromBreak = 10;
    ShellDef* def = BreakDef(p, {child, nullptr, nullptr});
    def->breakAt(0).emit(&simulator, 0, Vec3{}, Parent(Vec3{}), 5, 0, 5);
    const std::vector<Shell*> stars = Launched(simulator);
    CHECK_EQUAL(64u, stars.size());
    for (size_t i = 0; i < stars.size(); ++i) {
        const float z = SphereBreakPattern::tableEntry(static_cast<uint32_t>(i)).z;
        // The child lives 40 steps, so the steps missing from a fresh star are its reduction.
        const uint32_t reduction = 40 - stars[i]->stepsLeft();
        CHECK(reduction <= 10);
        // The reduction is 5 * (z + 1), rounded. Above 0.95 it is more than 9.75 and gives 10,
        // below -0.95 it is less than 0.25 and gives 0, and within 0.05 of the middle it lies
        // between 4.75 and 5.25 and gives 5.
        if (z > 0.95f) CHECK(reduction == 10);
        if (z < -0.95f) CHECK(reduction == 0);
        if (std::fabs(z) < 0.05f) CHECK(reduction == 5);
    }
    def->release();
}

TEST_F(BreakRec, SameSeedsGiveTheSameStars) {
    BreakParams p = StillBreak(30);
    // Perturbation, speed reduction, tilt and spin are all switched on, so every random draw in
    // emit shows in the result.
    p.randomPatternPerturbation = 0.3f;
    p.randomSpeedReduction = 0.5f;
    p.tiltRange = 60.0f;
    p.spinRange = 120.0f;
    ShellDef* second = StarDef(30);
    ShellDef* def = BreakDef(p, {child, second, nullptr});
    // Copies the values out, position then velocity for each star, so the comparison does not
    // depend on the shells afterwards.
    const auto snapshot = [](const FakeSimulator& s) {
        std::vector<Vec3> values;
        for (Shell* shell : Launched(s)) {
            values.push_back(shell->star().position);
            values.push_back(shell->star().velocity);
        }
        return values;
    };
    def->breakAt(0).emit(&simulator, 3, Vec3{}, Parent(Vec3{}), 99, 2, 1001);
    const std::vector<Vec3> first = snapshot(simulator);
    const std::vector<Shell*> stars = Launched(simulator);
    // Other shells' decisions in between draw from the same shared generators.
    FakeSimulator other;
    // A break with other seeds, then stepped, moves the shared generators. The repeat matches only
    // if emit sets their positions itself.
    def->breakAt(0).emit(&other, 3, Vec3{}, Parent(Vec3{}), 12, 2, 13);
    other.stepAll(1.0f, Vec3{});
    FakeSimulator again;
    def->breakAt(0).emit(&again, 3, Vec3{}, Parent(Vec3{}), 99, 2, 1001);
    const std::vector<Vec3> repeated = snapshot(again);
    // Thirty stars with two vectors each.
    CHECK_EQUAL(60u, first.size());
    CHECK_EQUAL(first.size(), repeated.size());
    // Bounded by both sizes, so a wrong count is not followed by a read past the end of the
    // shorter list.
    for (size_t i = 0; i < first.size() && i < repeated.size(); ++i) {
        CHECK(first[i].equals(repeated[i]));
    }
    // The two children take turns.
    CHECK(stars[0]->def() == child && stars[1]->def() == second);
    second->release();
    def->release();
}

TEST_F(BreakRec, ChildrenAreClampedAndAbsentChildrenThrowNothing) {
    BreakParams p = StillBreak(6, BreakPatternCodeBase + 3);  // halfAndHalf, for two children
    ShellDef* none = BreakDef(p, {nullptr, nullptr, nullptr});
    none->breakAt(0).emit(&simulator, 0, Vec3{}, Parent(Vec3{}), 1, 0, 1);
    // With no child at all emit returns before it launches anything.
    CHECK(simulator.head == nullptr);
    // The lone child sits in the third slot. Packing moves it to index 0, and any higher index the
    // pattern gives is clamped to it, so all six stars still fly.
    ShellDef* onlyThird = BreakDef(p, {nullptr, nullptr, child});
    onlyThird->breakAt(0).emit(&simulator, 0, Vec3{}, Parent(Vec3{}), 1, 0, 1);
    CHECK_EQUAL(6u, simulator.shells().size());
    for (Shell* shell : simulator.shells()) CHECK(shell->def() == child);
    none->release();
    onlyThird->release();
}

TEST_F(BreakRec, CustomMatrixThrowsItsDigits) {
    // The 100 stars asked for do not matter here: a custom pattern takes its count from the
    // matrix.
    BreakParams p = StillBreak(100, BreakPatternCodeCustom);
    // Two digits make two stars, and the dots throw none. A digit is the child index, so the 1
    // throws the secondary child first and the 0 the primary after it.
    p.customPatternString = SymbolIdFromSymbol(internSymbol(L"1..0"));
    ShellDef* second = StarDef(30);
    ShellDef* def = BreakDef(p, {child, second, nullptr});
    def->breakAt(0).emit(&simulator, 0, Vec3{}, Parent(Vec3{}), 4, 0, 4);
    const std::vector<Shell*> stars = Launched(simulator);
    CHECK_EQUAL(2u, stars.size());
    if (stars.size() == 2) {
        CHECK(stars[0]->def() == second && stars[1]->def() == child);
        // The first character flies along (-1, 1, 0). That direction is not normalised, so each of
        // the two components carries the full speed of 6.5.
        CHECK(Near(stars[0]->star().velocity, Vec3{-6.5f, 6.5f, 0.0f}));
    }
    // Empties the list, so that a null head below shows the second matrix threw nothing.
    simulator.releaseShells();
    // A matrix that cannot be laid out throws no stars.
    p.customPatternString = SymbolIdFromSymbol(internSymbol(L"1."));
    ShellDef* tooSmall = BreakDef(p, {child, nullptr, nullptr});
    tooSmall->breakAt(0).emit(&simulator, 0, Vec3{}, Parent(Vec3{}), 4, 0, 4);
    CHECK(simulator.head == nullptr);
    tooSmall->release();
    second->release();
    def->release();
}
