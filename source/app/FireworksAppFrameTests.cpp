// A frame of the application over the real engine: a show file opened through the application,
// its fireworks in flight at the playhead, drawn by the application's render (the engine's show
// frame, the timeline and the controls) into a headless window and pinned by its hash.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "app/FireworksApp.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "engine/FireworksEngineApi.h"
#include "pixmaps/PixmapTestHelpers.h"
#include "platform/DataDirectory.h"
#include "platform/DummyPixelWindow.h"
#include "platform/PlatformTestHelpers.h"
#include "rendering/StarShapeCache.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"

namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 240;
// The timeline's strip at the bottom of the client area.
constexpr int32_t kTimelineHeight = 94;
constexpr int32_t kMessageCapacity = 2000;
// Where the engine draws its frame-timing bars: a column beside the right edge, from 8 pixels
// below the top to 108 above the bottom.
constexpr int32_t kTimingBarsLeftOfRightEdge = 25;
constexpr int32_t kTimingBarsWidth = 17;
constexpr int32_t kTimingBarsTop = 8;
constexpr int32_t kTimingBarsHeightLeftOut = 116;

}  // namespace

struct FireworksAppFrameFixture : TestFixture {
    DummyPixelWindow window;
    FireworksAppApi* fireworksApp = nullptr;
    OwnedPixmap frame;
    int32_t uvalCountAtSetUp = 0;

    void setUp() override {
        // Definitions and star shapes cached by earlier tests are no cells of this one.
        ResetStarShapeCache();
        ReleaseSharedSimulationDefinitions();
        uvalCountAtSetUp = Uval::numUvals();
        fireworksApp = NewFireworksApp(&window, WindowSize{kWidth, kHeight}, nullptr);
        CHECK(fireworksApp != nullptr);
        window.setClientSize(kWidth, kHeight);
        CHECK_EQUAL(Ok, fireworksApp->fireworksApp()->setViewSize({kWidth, kHeight}));
        frame.pixmap = Pixmap::create(kWidth, kHeight);
    }

    void tearDown() override {
        if (fireworksApp != nullptr) fireworksApp->releaseFireworksAppApi();
        fireworksApp = nullptr;
        ResetStarShapeCache();
        ReleaseSharedSimulationDefinitions();
        CHECK_EQUAL(uvalCountAtSetUp, Uval::numUvals());
    }

    // The data folder's show opened through the application; -1 when it could not be.
    ShowId openShow(const wchar_t* name) {
        const std::string bytes =
            FileBytes(BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/" + name));
        const RequestId request =
            fireworksApp->addOpenShowRequest(bytes.data(), static_cast<int32_t>(bytes.size()), 1);
        for (int32_t tick = 0; tick < 3 && !fireworksApp->openShowRequestReady(request); ++tick) {
            fireworksApp->tick();
        }
        wchar_t message[kMessageCapacity] = {};
        return fireworksApp->completeOpenShowRequest(request, message, kMessageCapacity);
    }
};

// The cake and the single firework some 20 steps after their launch at 1800 Tu, over the
// timeline and the controls.
TEST_F(FireworksAppFrame, AFrameOfARealShowIsPinned) {
    const ShowId show = openShow(L"unitTest/TestShow2Good.zes");
    CHECK(show != ShowIdNull);
    FireworksEngineApi& engine = *fireworksApp->fireworksApp()->fireworksEngineApi();
    CHECK_EQUAL(Ok, engine.setActiveShowPlayheadPosition(show, 1800 + 20 * 90));
    FireworksApp& app = *fireworksApp->fireworksApp();
    app.render(frame.pixmap);
    app.render(frame.pixmap);
    // The sky above the timeline holds the fireworks' light.
    int32_t lit = 0;
    for (int32_t y = 0; y < kHeight - kTimelineHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            if ((frame.pixmap.pixelAtPosition(x, y) & 0xFFFFFFu) != 0) ++lit;
        }
    }
    CHECK(lit > 0);
    // The engine's timing bars show how long the ticks took by the clock: their column is left
    // out of the picture pinned.
    frame.pixmap
        .clipRect(kWidth - kTimingBarsLeftOfRightEdge, kTimingBarsTop, kTimingBarsWidth,
                  kHeight - kTimingBarsHeightLeftOut)
        .fill(0);
    CHECK_EQUAL_HEX(0xE0D6F4E4u, PixmapHash(frame.pixmap));
}
