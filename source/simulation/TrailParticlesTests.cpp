// Tests of leaving out the trail particles no picture can show: the draws skipped are the draws
// taken, the box holds every particle the step lays, and where images placed in a box can reach.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "maths/RandomGenerator8.h"
#include "simulation/AccBuffer.h"
#include "simulation/RenditionImageArray.h"
#include "simulation/TrailParticles.h"

namespace {

// A frozen array of one 3 x 3 image per position, still, for the reach of its images.
std::unique_ptr<RenditionImageArray> StillStars() {
    std::unique_ptr<RenditionImageArray> array(NewRenditionImageArray(4, 1, 3, 0, 1, 1, 0));
    const std::vector<uint32_t> image(9, 0x10101010u);
    for (int32_t p = 0; p < 4; ++p) array->setImage(p, 0, 1, image.data(), nullptr);
    array->freeze();
    return array;
}

}  // namespace

struct TrailParticlesFixture : TestFixture {
    void tearDown() override { AccBuffer::setFastPathAllowed(true); }
};

// Every mix of draws, the one-byte ones that are skipped at once and the rejection draws that are
// taken one by one, leaves the generator where the particles' own draws leave it.
TEST_F(TrailParticles, SkippedDrawsEndWhereTheDrawsEnd) {
    struct Case {
        bool spread;
        uint32_t jitterRange;
        uint32_t rows;
        uint32_t count;
    };
    constexpr Case kCases[] = {{false, 0, 1, 5},  {true, 0, 1, 5},    {false, 3, 1, 7},
                               {true, 4, 2, 9},   {false, 0, 3, 11},  {true, 5, 7, 13},
                               {false, 0, 0, 4},  {true, 1, 0, 6},    {false, 255, 255, 40},
                               {true, 2, 256, 3}, {false, 6, 0, 4096}};
    for (const Case& c : kCases) {
        for (const int32_t seed : {0, 977, 16383, 5303}) {
            RandomGenerator8 drawn;
            drawn.setPosition(seed);
            for (uint32_t i = 0; i < c.count; ++i) {
                if (c.spread) drawn.unitFloatNearHalf();
                if (c.jitterRange > 1) drawn.nextBelow(c.jitterRange);
                if (c.rows > 0) drawn.nextBelow(c.rows);
            }
            RandomGenerator8 skipped;
            skipped.setPosition(seed);
            SkipParticleDraws(skipped, {c.spread, c.jitterRange, c.rows}, c.count);
            CHECK_EQUAL(drawn.position(), skipped.position());
        }
    }
}

// The particles a step lays, moved by the rounded equal steps and pushed their farthest either
// way across the segment, all lie in the box: long and short moves, far from the origin, up to the
// most particles a step lays.
TEST_F(TrailParticles, BoxHoldsEveryParticle) {
    struct Case {
        Vec2 s0;
        Vec2 d;
        float sideways;
        uint32_t count;
    };
    const Case kCases[] = {{{10.0f, 20.0f}, {3.5f, -7.25f}, 0.0f, 8},
                           {{-8000.3f, 12000.7f}, {-1234.5f, 987.6f}, 1.5f, 4096},
                           {{16000.1f, -3.3f}, {0.01f, 0.02f}, 0.0f, 4096},
                           {{0.0f, 0.0f}, {0.0f, 0.0f}, 2.0f, 1},
                           {{500.0f, 500.0f}, {-0.3f, 4000.0f}, 40.0f, 4000}};
    for (const Case& c : kCases) {
        const PointBox box = ParticlesBox(c.s0, c.d, c.sideways, c.count);
        const float gaps = static_cast<float>(c.count);
        const float length = c.d.length();
        const float stride = length / gaps;
        const Vec2 delta{c.d.x / gaps, c.d.y / gaps};
        const Vec2 normal = stride > 0.0f ? Vec2{-delta.y / stride, delta.x / stride} : Vec2{};
        int32_t outside = 0;
        Vec2 p = c.s0;
        for (uint32_t i = 0; i < c.count; ++i) {
            for (const float side : {-c.sideways, c.sideways}) {
                const float x = p.x + normal.x * side;
                const float y = p.y + normal.y * side;
                if (x < box.left || x > box.right || y < box.top || y > box.bottom) ++outside;
            }
            p.x += delta.x;
            p.y += delta.y;
        }
        CHECK_EQUAL(0, outside);
    }
}

// Boxes near the shown area's edge by the images' reach or less may show; boxes beyond it do
// not; boxes beyond the placeable plane place nothing, and a box across its edge, or of values
// that are not finite, is laid point by point. Without the fast paths everything may show.
TEST_F(TrailParticles, ReachOfBoxesAroundTheShownArea) {
    const std::unique_ptr<RenditionImageArray> stars = StillStars();
    AccBuffer buffer;
    buffer.resize(128, 64);
    buffer.setShownArea({0, 8, 128, 56});
    const int64_t reach = stars->reach();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        PointBox box;
        ParticleReach expected;
    };
    const Case kCases[] = {
        {{10.0f, 10.0f, 20.0f, 20.0f}, ParticleReach::Shown},
        {{-1000.0f, 30.0f, 1000.0f, 31.0f}, ParticleReach::Shown},
        {{130.0f, 30.0f, 130.0f, 30.0f}, ParticleReach::Shown},
        {{10.0f, 8.0f - static_cast<float>(reach), 11.0f, 8.0f - static_cast<float>(reach)},
         ParticleReach::Shown},
        {{200.0f, 30.0f, 300.0f, 40.0f}, ParticleReach::Hidden},
        {{10.0f, -500.0f, 20.0f, -100.0f}, ParticleReach::Hidden},
        {{10.0f, 70.0f + static_cast<float>(reach), 20.0f, 900.0f}, ParticleReach::Hidden},
        {{16384.0f, 10.0f, 17000.0f, 20.0f}, ParticleReach::Unplaceable},
        {{10.0f, -90000.0f, 20.0f, -16384.0f}, ParticleReach::Unplaceable},
        {{16000.0f, 10.0f, 17000.0f, 20.0f}, ParticleReach::Shown},
        {{nan, 10.0f, 20.0f, 20.0f}, ParticleReach::Shown},
    };
    for (const Case& c : kCases) {
        CHECK_EQUAL(static_cast<int32_t>(c.expected),
                    static_cast<int32_t>(ReachOfPoints(buffer, *stars, c.box)));
    }
    AccBuffer::setFastPathAllowed(false);
    CHECK_EQUAL(
        static_cast<int32_t>(ParticleReach::Shown),
        static_cast<int32_t>(ReachOfPoints(buffer, *stars, {200.0f, 30.0f, 300.0f, 40.0f})));
}
