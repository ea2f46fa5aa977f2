// PosterImages: pictures of a show at moments of its own, for posters and previews: the show
// rendered as it stands at a show time, and a set of such pictures at evenly spaced times.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class ScriptPlayer;
struct Pixmap;

// The show time of picture index of count over a show whose last launch ends at endStep: the
// times stand evenly between the start and the end, neither of them, each on a step.
[[nodiscard]] int32_t PosterImageTime(uint32_t endStep, int32_t index, int32_t count);

// Renders the show as it stands at the time into the pixmap, which the view takes the size of;
// every pixel opaque. A stopped show is paused first, as a stopped sky is empty. 1 for a pixmap
// without pixels or a time before the start.
Result RenderShowAtTime(ScriptPlayer& player, int32_t time, const Pixmap& pixmap);

// Each of the count pixmaps at its poster time, which goes into times; 1, nothing rendered, for
// null pixmaps or times or a count below 1.
Result RenderPosterImages(ScriptPlayer& player, const Pixmap* pixmaps, int32_t* times,
                          int32_t count);
