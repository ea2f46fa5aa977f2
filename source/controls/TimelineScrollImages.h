// TimelineScrollImages: the 14 pictures of the timeline's scroll bar, loaded from the icons
// folder of the data directory under their file names, and held while the timelines that draw
// them live. A picture that cannot be loaded is the icon loader's blank, which shows nothing.
#pragma once

#include <array>

#include "controls/Timeline.h"

// The file names in the order of TimelineImage: the track's caps and the thumb's parts are
// TIFF files with a transparent surround, the arrows JPEG files in three looks.
extern const std::array<const wchar_t*, kTimelineImageCount> kTimelineImageFiles;

class TimelineScrollImages {
public:
    TimelineScrollImages();
    TimelineScrollImages(const TimelineScrollImages&) = delete;
    TimelineScrollImages& operator=(const TimelineScrollImages&) = delete;
    ~TimelineScrollImages();

    // The pictures as NewTimeline takes them.
    [[nodiscard]] const TimelineImages& images() const { return images_; }
    [[nodiscard]] const Pixmap& picture(TimelineImage which) const {
        return pictures_[static_cast<size_t>(which)];
    }

private:
    std::array<Pixmap, kTimelineImageCount> pictures_;
    TimelineImages images_;
};
