// DemoTestFrame: the demo frame's image decoded.
#include "engine/video/DemoTestFrame.h"

#include <string>

#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/Utf8WcsPath.h"
#include "rendering/ImageFile.h"

DemoTestFrame::DemoTestFrame() {
    const std::string bytes =
        FileBytes(BytesFromUtf8Wcs(DataDirectory()) + "/unitTest/DemoFrame.png");
    Pixmap image;
    if (NewPixmapFromImageFileData(bytes.data(), static_cast<int32_t>(bytes.size()), &image,
                                   L"DemoFrame.png") != Ok) {
        return;
    }
    // An image of another size leaves pixels empty, so whoever finds it filled can count on kWidth
    // * kHeight entries.
    if (image.width == kWidth && image.height == kHeight) {
        pixels.reserve(static_cast<size_t>(kWidth) * kHeight);
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                // The mask clears the top byte, which leaves 0x00RRGGBB.
                pixels.push_back(image.pixelAtPosition(x, y) & 0xFFFFFFu);
            }
        }
    }
    // Reached whether or not the size matched, as the image was loaded either way.
    image.release();
}
