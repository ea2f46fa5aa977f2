// AccSpanRuns: the accumulation buffer's spans that lie wholly outside it, kept in runs. Sparks
// flown far above the picture lay thousands of spans a step that no frame shows; consecutive
// spans of one start frame and frame count share a run with the bounds of all their paths, so a
// frame ends and a run beyond the picture is passed over a run at a time, not a span at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class RenditionSequence;

// One span: 16 bytes of data and the sequence it draws from. x and y are the top-left pixel of
// frame 0 of the path.
struct AccSpan {
    const RenditionSequence* sequence;
    uint32_t startFrame;
    int16_t x;
    int16_t y;
    uint16_t firstFrame;
    uint16_t frameCount;
};

// The pixels a path covers, or a picture: left and top inside, right and bottom just beyond.
struct AccBox {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;

    // A box that every other box meets.
    static constexpr AccBox plane() {
        constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
        constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
        return {kLeast, kLeast, kMost, kMost};
    }

    [[nodiscard]] bool meets(const AccBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    // Whether every pixel of this box lies in the other.
    [[nodiscard]] bool liesWithin(const AccBox& other) const {
        return left >= other.left && right <= other.right && top >= other.top &&
               bottom <= other.bottom;
    }
};

class AccSpanRuns {
public:
    // Adds the span, whose path covers the box.
    void add(const AccSpan& span, const AccBox& box);
    // Drops every span, keeping the room.
    void clear();
    // Drops every span and frees the room.
    void release();
    [[nodiscard]] bool empty() const { return runs_.empty(); }
    // Whether keep accepts some run's spans (it sees the run's first span, as filter does).
    template <class Keep>
    [[nodiscard]] bool anyKept(Keep keep) const {
        return std::any_of(runs_.begin(), runs_.end(),
                           [&](const Run& run) { return keep(spans_[run.first]); });
    }

    // Keeps the runs whose spans keep accepts (it sees the run's first span: all share the start
    // and the frame count) and gives every span of a kept run whose box meets the picture to
    // draw.
    template <class Keep, class Draw>
    void filter(Keep keep, const AccBox& picture, Draw draw) {
        size_t kept = 0;
        for (const Run& run : runs_) {
            const AccSpan* first = spans_.data() + run.first;
            if (!keep(*first)) {
                dead_ += run.count;
                continue;
            }
            if (run.box.meets(picture)) {
                for (uint32_t i = 0; i < run.count; ++i) draw(first[i]);
            }
            runs_[kept++] = run;
        }
        runs_.resize(kept);
        if (dead_ > spans_.size() - dead_) compact();
    }

private:
    struct Run {
        uint32_t first;
        uint32_t count;
        AccBox box;
    };

    // Moves the spans of the live runs together, in order, once as many are dead as alive.
    void compact();

    std::vector<AccSpan> spans_;
    std::vector<Run> runs_;
    // Spans of dropped runs still in spans_.
    size_t dead_ = 0;
};
