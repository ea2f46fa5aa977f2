// Tests of the pictures of a show at its own moments: the evenly spaced times, a picture at a
// time being what playing the show to that time shows, and the refused calls.
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/PosterImages.h"
#include "engine/ScriptPlayerFixture.h"
#include "pixmaps/Pixel.h"

namespace {

constexpr int32_t kSide = 96;

// Every pixel with its top byte, and whether any is lit.
struct Picture {
    std::vector<uint32_t> pixels;
    bool lit = false;
    bool opaque = true;

    explicit Picture(const Pixmap& pixmap) {
        for (int32_t y = 0; y < pixmap.height; ++y) {
            for (int32_t x = 0; x < pixmap.width; ++x) {
                const uint32_t pixel = pixmap.pixels[y * pixmap.stride + x];
                pixels.push_back(pixel);
                lit = lit || (pixel & 0xFFFFFF) != 0;
                opaque = opaque && (pixel >> 24) == 0xFF;
            }
        }
    }
};

}  // namespace

// A paused player of the test show: rising stars and fountains launched every seven steps.
struct PosterImagesFixture : ScriptPlayerLaunchingFixture {
    void setUp() override {
        ScriptPlayerLaunchingFixture::setUp();
        player = newPlayer();
    }
    static ScriptPlayer* newPlayer() {
        ScriptPlayer* made = NewPausedTestScriptPlayer(EmptyScriptKind);
        CHECK_OR_RETURN(AddTestFireworkDefs(*made) == Ok && InsertTestShow(*made) == Ok, made);
        return made;
    }
};

TEST_F(PosterImages, TimesStandEvenlyBetweenTheStartAndTheEnd) {
    struct Case {
        uint32_t endStep;
        int32_t index;
        int32_t count;
        int32_t time;
    };
    constexpr Case kCases[] = {
        {100, 0, 1, 50 * StepTu},
        {100, 0, 4, 20 * StepTu},
        {100, 3, 4, 80 * StepTu},
        {10, 1, 2, 6 * StepTu},
        {0, 0, 3, 0},
        {100, 0, 0, 0},
        {100, -1, 2, 0},
    };
    for (const Case& c : kCases) CHECK_EQUAL(c.time, PosterImageTime(c.endStep, c.index, c.count));
}

// Seeking there and rendering draws what stepping there and rendering draws, every pixel opaque.
TEST_F(PosterImages, APictureAtATimeIsWhatPlayingToItShows) {
    constexpr int32_t kStep = 60;
    Pixmap atTime = Pixmap::create(kSide, kSide);
    CHECK_EQUAL(0, RenderShowAtTime(*player, kStep * StepTu, atTime));
    const Picture sought(atTime);

    ScriptPlayer* stepped = newPlayer();
    stepped->setViewSize(kSide, kSide);
    for (int32_t i = 0; i < kStep; ++i) stepped->advance(1);
    Pixmap played = Pixmap::create(kSide, kSide);
    stepped->render(played);
    Picture playedPicture(played);
    for (uint32_t& pixel : playedPicture.pixels) pixel |= 0xFF000000u;
    DeleteTestScriptPlayer(stepped);

    CHECK(sought.lit);
    CHECK(sought.opaque);
    CHECK(sought.pixels == playedPicture.pixels);
    CHECK_EQUAL(kStep * StepTu, player->time());
    atTime.release();
    played.release();
}

TEST_F(PosterImages, EachPosterAtItsTimeAndRefusedCalls) {
    Pixmap pixmaps[2] = {Pixmap::create(kSide, kSide), Pixmap::create(kSide, kSide)};
    int32_t times[2] = {-1, -1};
    CHECK_EQUAL(1, RenderPosterImages(*player, nullptr, times, 2));
    CHECK_EQUAL(1, RenderPosterImages(*player, pixmaps, nullptr, 2));
    CHECK_EQUAL(1, RenderPosterImages(*player, pixmaps, times, 0));
    CHECK_EQUAL(-1, times[0]);
    CHECK_EQUAL(1, RenderShowAtTime(*player, -StepTu, pixmaps[0]));
    CHECK_EQUAL(1, RenderShowAtTime(*player, 0, Pixmap{}));

    CHECK_EQUAL(0, RenderPosterImages(*player, pixmaps, times, 2));
    const uint32_t end = player->activeShowDuration();
    CHECK_EQUAL(PosterImageTime(end, 0, 2), times[0]);
    CHECK_EQUAL(PosterImageTime(end, 1, 2), times[1]);
    CHECK(times[0] > 0 && times[0] < times[1]);
    CHECK(Picture(pixmaps[0]).opaque && Picture(pixmaps[1]).opaque);
    for (Pixmap& pixmap : pixmaps) pixmap.release();
}
