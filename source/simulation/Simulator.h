// Simulator: the sky of one open show. It holds the shells in flight, the accumulation buffer
// their trails and lights are laid into, the background and the camera that maps metres to
// pixels; it steps every shell once per simulation step and draws background, trails and
// borders into the window's pixmap. The scene is fitted to an aspect ratio above a bottom bar
// kept free for the timeline, and the buffer is the scene rounded up to whole 32-pixel tiles.
#pragma once

#include <cstdint>
#include <memory>

#include "maths/Vec2.h"
#include "maths/Vec3.h"
#include "pixmaps/Pixel.h"
#include "simulation/SimulatorApi.h"
#include "simulation/WindGenerator.h"
#include "simulation/WindGeneratorApi.h"

class AccBuffer;

// A whole-pixel size.
struct PixelSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PixelSize&) const = default;
};

// A rectangle of whole pixels.
struct PixelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// What the camera derives from the render height H, the scene height S and the minimum viewer
// distance: the viewer stands far enough back to see the scene within the lens's field of view.
struct CameraProjection {
    Vec2 centre;                  // the pixel of the camera axis on the ground line
    float pixelsPerMetre = 0.0f;  // H / S at the scene plane
    float viewerDistance = 0.0f;  // metres from the camera to the scene plane
    float angleRadians = 0.0f;
    float angleSine = 0.0f;
    float angleCosine = 0.0f;
    float angleTangent = 0.0f;
    float angleDegrees = 0.0f;
    float halfHeightFactor = 0.0f;
    float halfWidthFactor = 0.0f;
    float halfFieldOfViewDegrees = 0.0f;
};

// The seed of every Simulator's gusts: one series for the whole process, so that a show plays in
// the same wind wherever and whenever it is played. At this point of the series the first ten
// seconds hold no lull and the first minute blows within 5% of the mean.
inline constexpr int32_t kSimulatorWindSeed = 960;

class Simulator final : public SimulatorApi, public WindGeneratorApi {
public:
    // Views, scenes and buffers are kept within what a span of the buffer can address.
    static constexpr int32_t kMaxSide = 32767;
    static constexpr float kDefaultMinimumViewerDistance = 91.44f;

    Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;
    ~Simulator() override;

    // Sets the view and the camera up; false, leaving the simulator uninitialised, when a size
    // is zero or negative or the scene cannot be fitted. Hibernating, it holds no buffers.
    bool init(int32_t viewWidth, int32_t viewHeight, int32_t aspectWidth, int32_t aspectHeight,
              int32_t debugMode, bool startHibernating, float sceneHeight, int32_t bottomBarHeight);
    // Frees the shells, the buffers and the images; the simulator is uninitialised after it.
    void tearDown();

    // The setters answer false when nothing changed, a refused value included (zero or negative
    // sizes, values that are not finite); else they reconfigure and answer true.
    bool setViewSize(int32_t width, int32_t height);
    bool setAspectRatio(int32_t width, int32_t height);
    bool setSceneHeight(float metres);
    bool setAspectRatioAndSceneHeight(int32_t width, int32_t height, float metres);
    // Clamped to at least 1 metre.
    bool setMinimumViewerDistance(float metres);
    [[nodiscard]] float minimumViewerDistance() const { return minimumViewerDistance_; }
    bool setCameraX(float metres);
    [[nodiscard]] float cameraX() const { return cameraX_; }
    // Mode 0 is no transition. Any other mode keeps the buffer's full height, as the camera may
    // bring the ground rows into the sky.
    bool setCameraTransition(int32_t mode, float a, float b);
    // The rows kept free below the scene (for the timeline); negative heights are refused.
    bool setBottomBarHeight(int32_t height);
    // Keeps a copy of the image, which is scaled to cover the scene; an empty pixmap means black.
    bool setBackgroundImage(const Pixmap& image);
    void setDebugMode(int32_t mode) { debugMode_ = mode; }
    void setRenderMode(int32_t mode) { renderMode_ = mode; }
    void setSoundPlayer(SoundEffectPlayerApi* player) { soundPlayer_ = player; }
    void setBorderColor(uint32_t colour) { borderColour_ = colour; }
    // The show's wind in metres per step: the mean the gusts blow around (zero is calm).
    void setWind(const Vec3& wind) { wind_ = wind; }
    [[nodiscard]] const Vec3& wind() const { return wind_; }

    // Hibernating frees the shells, the buffer and the background; waking rebuilds them.
    void setHibernating(bool on);
    [[nodiscard]] bool isHibernating() const { return accBuffer_ == nullptr; }

    // One simulation step of every shell, in list order.
    void step(int32_t frame);
    // Draws the scene of the frame into the pixmap, centred above the bottom bar, and fills the
    // margins with the border colour. Without a buffer the scene is red.
    void render(int32_t frame, const Pixmap& pixmap);
    // Where render puts the scene in a pixmap of the size: centred above the bottom bar (in the
    // whole height when the bar leaves no room).
    [[nodiscard]] PixelRect renderAreaIn(int32_t width, int32_t height) const;
    // The simulator that rendered last, or null; compared, never dereferenced.
    static const Simulator* lastToRender();
    void pruneAccBuffer(uint32_t frame);
    [[nodiscard]] bool hasAccumulatedSpans() const;
    // The buffer's trail-definition update count, its sync and setter (AccBuffer); 0 and
    // nothing while hibernating, as there is no buffer then.
    [[nodiscard]] uint32_t accBufferTrailDefUpdateCount() const;
    void syncAccBuffer();
    void setAccBufferTrailDefUpdateCount(uint32_t count);
    // Releases every shell and empties the buffer.
    void clear();
    [[nodiscard]] int32_t shellCount() const { return shellCount_; }

    // The camera. Screen points are pixels of the render area.
    // False when the point is closer than 1 metre to the camera plane or behind it. Inline, as
    // every shell projects its move in every step.
    bool screenFromWorld(const Vec3& world, Vec2& screen) const {
        const float depth = projection_.viewerDistance - world.z;
        if (!(depth >= 1.0f)) return false;
        const float scale = projection_.pixelsPerMetre * projection_.viewerDistance / depth;
        screen = {projection_.centre.x + (world.x - cameraX_) * scale,
                  projection_.centre.y - world.y * scale};
        return true;
    }
    // The world point at depth z under the screen point; false when z is within a metre of the
    // camera plane or behind it.
    bool worldFromScreen(const Vec2& screen, float z, Vec3& world) const;
    [[nodiscard]] float pixelsPerMetreAt(const Vec3& world) const;

    // SimulatorApi: the shells' view of the simulator. project gives pixels of the buffer.
    bool project(const Vec3& world, Vec2& screen) override {
        Vec2 area;
        if (!screenFromWorld(world, area)) return false;
        const Vec2 offset = bufferOffset();
        screen = {area.x - offset.x, area.y - offset.y};
        return true;
    }
    void addSkyLight(float amount) override;
    Shell* launchShell(ShellDef* def, int32_t frameNumber, int32_t seed, int32_t variation,
                       const Vec3& position, const Vec3& velocity, uint32_t elapsedSteps) override;
    SoundEffectPlayerApi* soundPlayer() override { return soundPlayer_; }
    [[nodiscard]] float sceneHeight() const override { return sceneHeight_; }

    // WindGeneratorApi: the show's wind scaled by the gust of the step, or none while wind is
    // switched off. Every shell steps in the one wind of its step (currentWind), so the wind is
    // the same wherever x lies: a flight predicted for aiming meets the wind the shell will.
    Vec3 windAt(int32_t step, float x) override;
    [[nodiscard]] Vec3 currentWind(int32_t frame);
    static void setWindEnabled(bool enabled);

    [[nodiscard]] int32_t viewWidth() const { return view_.width; }
    [[nodiscard]] int32_t viewHeight() const { return view_.height; }
    [[nodiscard]] int32_t bottomBarHeight() const { return bottomBarHeight_; }
    [[nodiscard]] PixelSize renderArea() const { return renderArea_; }
    [[nodiscard]] PixelSize accBufferSize() const { return bufferSize_; }
    [[nodiscard]] int32_t accBufferRows() const { return accRows_; }
    [[nodiscard]] int32_t groundRow() const { return groundRow_; }
    // Where the buffer's top-left pixel lies in the render area (never right or below it).
    [[nodiscard]] Vec2 bufferOffset() const {
        return {static_cast<float>((renderArea_.width - bufferSize_.width) / 2),
                static_cast<float>((renderArea_.height - bufferSize_.height) / 2)};
    }
    [[nodiscard]] const AccBuffer* accBuffer() const { return accBuffer_.get(); }
    [[nodiscard]] float pixelsPerMetre() const { return projection_.pixelsPerMetre; }
    [[nodiscard]] const CameraProjection& projection() const { return projection_; }
    [[nodiscard]] int32_t backgroundMode() const { return backgroundMode_; }
    [[nodiscard]] float skyLight() const { return skyLight_; }
    [[nodiscard]] int32_t debugMode() const { return debugMode_; }
    [[nodiscard]] int32_t renderMode() const { return renderMode_; }
    [[nodiscard]] const Shell* firstShell() const { return shells_; }

private:
    // The geometry a view, an aspect ratio and a scene height give.
    struct Layout {
        PixelSize view;
        int32_t aspectWidth = 0;
        int32_t aspectHeight = 0;
        float sceneHeight = 0.0f;
        float minimumViewerDistance = 0.0f;
        int32_t transitionMode = 0;
    };

    // Applies the layout when it can be fitted; false, changing nothing, otherwise.
    bool reconfigure(const Layout& layout, bool force);
    void rebuildBuffers();
    void rebuildBackground();
    void releaseShells();
    [[nodiscard]] Layout currentLayout() const;
    // Rows fromRow..toRow of the background into the pixmap whose area starts at (ax, ay).
    void drawBackgroundRows(const Pixmap& pixmap, int32_t ax, int32_t ay, int32_t fromRow,
                            int32_t toRow) const;

    bool initialised_ = false;
    int32_t bottomBarHeight_ = 0;
    uint32_t borderColour_ = 0;
    int32_t aspectWidth_ = 1;
    int32_t aspectHeight_ = 1;
    int32_t renderMode_ = 0;
    PixelSize view_;
    float sceneHeight_ = 1.0f;
    float minimumViewerDistance_ = kDefaultMinimumViewerDistance;
    float cameraX_ = 0.0f;
    int32_t transitionMode_ = 0;
    float transitionA_ = 0.0f;
    float transitionB_ = 0.0f;
    PixelSize renderArea_;
    PixelSize bufferSize_;
    int32_t groundRow_ = 0;
    int32_t accRows_ = 0;
    CameraProjection projection_;
    Pixmap background_;
    Pixmap backgroundSource_;
    Vec3 wind_;
    WindGenerator windGenerator_;
    Shell* shells_ = nullptr;
    int32_t shellCount_ = 0;
    int32_t debugMode_ = 0;
    SoundEffectPlayerApi* soundPlayer_ = nullptr;
    float skyLight_ = 0.0f;
    int32_t backgroundMode_ = 8;
    std::unique_ptr<AccBuffer> accBuffer_;
};

// A new initialised simulator with no shells, or null when init refuses the sizes.
Simulator* NewSimulator(int32_t viewWidth, int32_t viewHeight, int32_t aspectWidth,
                        int32_t aspectHeight, int32_t debugMode, bool startHibernating,
                        float sceneHeight, int32_t bottomBarHeight);
