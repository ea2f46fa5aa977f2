// TrailDefImageDemo: the picture of a trail definition's renditions, frame by frame.
#include "simulation/TrailDefImageDemo.h"

#include <algorithm>
#include <cstdint>

#include "pixmaps/Pixel.h"
#include "simulation/TrailDefApi.h"
#include "simulation/TrailDefFactory.h"
#include "simulation/TrailDefParams.h"

namespace {

// Pixels of black around each frame, so that the glow of one does not run into the next.
constexpr int32_t kCellMargin = 4;

bool AsksForDemoWindow(const TrailDefParams& params) {
    // Clamped to the array's 10 entries, so a wrong count in the block cannot send the search past
    // its end. With none, the answer is no.
    const int32_t images = std::clamp(params.numImageRendererDefs, 0, TrailDefStarImagesMax);
    return std::any_of(params.starImages, params.starImages + images,
                       [](const StarImageParams& image) { return image.showDemoWindow != 0; });
}

}  // namespace

void RunTrailDefImageDemo(const TrailDefParams& params, float scale, const PixmapShower& show) {
    TrailDefFactory* factory = TrailDefFactory::instance();
    // Asked before the factory is, so a block without a demo window builds no definition.
    if (!AsksForDemoWindow(params) || factory == nullptr) return;
    TrailDefApi* definition = factory->getSharedTrailDef(params);
    if (definition == nullptr) return;
    const int32_t frames = definition->frameCount();
    const int32_t rows = definition->rowCount();
    // An image 2 pixels wide gets a cell of 2 + 2 x 4 = 10.
    const int32_t cell = definition->widthPixels(scale) + 2 * kCellMargin;
    Pixmap picture = frames > 0 && rows > 0 ? Pixmap::create(frames * cell, rows * cell) : Pixmap{};
    if (picture.pixels != nullptr) {
        const float half = static_cast<float>(cell) / 2.0f;
        for (int32_t row = 0; row < rows; ++row) {
            for (int32_t frame = 0; frame < frames; ++frame) {
                // With cells of 10, frame 3 of row 1 is centred at (35, 15).
                const Vec2 centre{static_cast<float>(frame * cell) + half,
                                  static_cast<float>(row * cell) + half};
                definition->drawIntoPixmap(picture, centre, frame, row, scale);
            }
        }
        // The pixels are freed right after this call, so show must finish with them before it
        // returns.
        show(picture);
    }
    picture.release();
    // Gives up the demo's reference; the factory keeps the definition until its next pruning.
    definition->release();
}
