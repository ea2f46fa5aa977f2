// SimulatorUnitTest: a new simulator hibernates; hibernation switches the buffers off and on; a
// hibernating simulator renders its scene red; view size, buffer size and scale follow the view
// and the aspect ratio.
#include <memory>

#include "pixmaps/Pixel.h"
#include "simulation/SelfTestPassFlag.h"
#include "simulation/SimulationUnitTests.h"
#include "simulation/Simulator.h"

Result SimulatorUnitTest() {
    SelfTestPassFlag flag;
    std::unique_ptr<Simulator> simulator(NewSimulator(16, 16, 4, 3, 2, true, 365.76f, 94));
    flag.check(simulator != nullptr);
    if (!simulator) return flag.result();

    flag.check(simulator->isHibernating());
    simulator->setHibernating(false);
    flag.check(!simulator->isHibernating());
    simulator->setHibernating(true);
    flag.check(simulator->isHibernating());

    // The 16 x 16 view gives the smallest scene of 4 : 3, 32 x 24, which the pixmap shows above
    // its 94-row bottom bar: rows 5 to 28 of the 34 above the bar, columns 16 to 47. The bar,
    // where the timeline is drawn, gets the border colour.
    Pixmap pixmap = Pixmap::create(64, 128);
    simulator->render(0, pixmap);
    flag.check(pixmap.pixelAtPosition(32, 16) == 0xFF0000u);
    flag.check(pixmap.pixelAtPosition(16, 5) == 0xFF0000u);
    flag.check(pixmap.pixelAtPosition(47, 28) == 0xFF0000u);
    flag.check(pixmap.pixelAtPosition(32, 29) == 0u);
    flag.check(pixmap.pixelAtPosition(32, 64) == 0u);
    pixmap.release();

    simulator->setViewSize(512, 256);
    flag.check(simulator->viewWidth() == 512 && simulator->viewHeight() == 256);
    simulator->step(0);
    simulator->clear();
    flag.check(simulator->accBuffer() == nullptr);
    // The bar leaves 162 rows; 4 : 3 in 512 x 162 is 216 x 162, in tiles 224 x 192.
    flag.check(simulator->accBufferSize().height == 192);

    simulator->setViewSize(64, 256);
    flag.check(simulator->pixelsPerMetre() != 0.0f);
    simulator->setViewSize(512, 256);
    flag.check(!simulator->hasAccumulatedSpans());

    simulator->setDebugMode(1);
    simulator->setDebugMode(2);
    simulator->setAspectRatio(1, 1);
    flag.check(simulator->setAspectRatio(2, 1));
    // 2 : 1 in 512 x 162 is 324 x 162.
    flag.check(simulator->accBufferSize() == PixelSize{352, 192});
    flag.check(simulator->shellCount() == 0);
    return flag.result();
}
