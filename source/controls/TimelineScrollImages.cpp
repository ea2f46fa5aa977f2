// TimelineScrollImages: loading the scroll bar's pictures.
#include "controls/TimelineScrollImages.h"

#include "rendering/ButtonImage.h"

// Loads the scroll bar's pictures by their place in this table and releases them together at the
// end. Each arrow's three names must stay in the order normal, pressed, hovered, since drawButton
// adds 0, 1 or 2 to the first.
const std::array<const wchar_t*, kTimelineImageCount> kTimelineImageFiles = {
    L"Scroll-track-left-cap.tif",
    L"Scroll-thumb-left-active.tif",
    L"Scroll-track-right-cap.tif",
    L"Scroll-thumb-right-active.tif",
    L"Scroll-thumb-left.tif",
    L"Scroll-thumb-right.tif",
    L"Scroll-grip.tif",
    L"Scroll-grip-active.tif",
    L"Scroll-left-normal.jpg",
    L"Scroll-left-dark.jpg",
    L"Scroll-left-light.jpg",
    L"Scroll-right-normal.jpg",
    L"Scroll-right-dark.jpg",
    L"Scroll-right-light.jpg",
};

TimelineScrollImages::TimelineScrollImages() {
    for (size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i] = LoadButtonIcon(kTimelineImageFiles[i]);
        // These point into pictures_, so they are valid only while this object lives.
        images_[i] = &pictures_[i];
    }
}

TimelineScrollImages::~TimelineScrollImages() {
    for (Pixmap& picture : pictures_) picture.release();
}
