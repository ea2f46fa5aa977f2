// PixmapWindow: a top-level window showing a copy of a pixmap, zoomed by one of eleven fixed
// ratios from 1/32 to 32, for looking at any picture the system makes. The user drags a picture
// larger than the window to scroll it and zooms with "+" and "-" or with Ctrl- and Shift-clicks.
// It is the client of an inner pixel window, which it owns; its WindowApi forwards to that window.
#pragma once

#include <array>
#include <cstdint>

#include "pixmaps/Pixel.h"
#include "platform/PixelWindowClientApi.h"
#include "platform/UiEvent.h"
#include "platform/WindowApi.h"
#include "rendering/PixmapWindowApi.h"

class PixelWindowApi;

class PixmapWindow : public PixelWindowClientApi, public WindowApi, public PixmapWindowApi {
public:
    // The zoom ratios numerator / denominator, index 0 (1/32) to 10 (32).
    static constexpr std::array<int32_t, 11> scaleNumerator = {1, 1, 1, 1, 1, 1, 2, 4, 8, 16, 32};
    static constexpr std::array<int32_t, 11> scaleDenominator = {32, 16, 8, 4, 2, 1, 1, 1, 1, 1, 1};
    static constexpr int32_t kMaxZoomIndex = 10;
    // The pixel grid drawn from zoom 8 on, blended over the picture.
    static constexpr uint32_t kGridColour = 0x40909090;
    // What shows around a picture smaller than the window.
    static constexpr uint32_t kBackgroundColour = 0xF0F0F0;

    // The index whose ratio r makes |scale / r - 1| smallest; the lower index on a tie.
    static int32_t zoomIndexNearest(double scale);

    PixmapWindow(const PixmapWindow&) = delete;
    PixmapWindow& operator=(const PixmapWindow&) = delete;
    // Closes the window when it is still open.
    ~PixmapWindow() override;

    // PixelWindowClientApi. Nothing is drawn or handled once closed; a close request deletes
    // this window.
    void render(const Pixmap& pixmap) override;
    void onUiEvent(const UiEvent& event) override;
    int32_t cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) override;

    // WindowApi: destroy deletes this window; the rest forwards to the inner window while there
    // is one (queries then give zeros, changes give 1 or do nothing).
    void destroy() override;
    void update() override;
    [[nodiscard]] WindowSize clientSize() const override;
    [[nodiscard]] WindowPoint screenToClient(WindowPoint point) const override;
    [[nodiscard]] WindowPoint clientToScreen(WindowPoint point) const override;
    void setVisible(bool visible) override;
    void setPosition(int32_t x, int32_t y) override;
    void setClientSize(int32_t width, int32_t height) override;
    [[nodiscard]] bool isClosed() const override { return window_ == nullptr; }
    Result removeMenuItem(int32_t menu, int32_t position) override;
    [[nodiscard]] int32_t menuItemCount(int32_t menu) const override;
    [[nodiscard]] int32_t menuCount() const override;
    Result insertMenuItem(const wchar_t* text, bool checked, bool grayed, int32_t menu,
                          int32_t position, int32_t commandId) override;
    Result setMenuItemText(int32_t menu, int32_t position, const wchar_t* text) override;
    Result setMenuItemId(int32_t menu, int32_t position, int32_t commandId) override;
    Result menuItemInfo(int32_t menu, int32_t position, int32_t* commandId, wchar_t* text,
                        int32_t capacity) const override;
    Result findMenuItem(int32_t menu, int32_t commandId, int32_t* position) const override;
    Result setMenuItemChecked(int32_t menu, int32_t position, bool checked) override;
    Result isMenuItemChecked(int32_t menu, int32_t position, bool* checked) const override;

    // PixmapWindowApi.
    WindowApi* windowApi() override { return this; }
    void showPixmap(const Pixmap& pixmap) override;

    // Zoom one step, repainting and logging the new ratio. Scaling down stops where the picture
    // would be less than one pixel wide or high.
    void scaleUp();
    void scaleDown();
    // A drag scrolls by the pointer's way from where it started, within the picture's edges.
    void dragTo(WindowPoint point);
    // State 1 starts a drag at the point (capturing the mouse), 0 ends it.
    void setDragState(WindowPoint point, int32_t state);
    // Destroys the inner window and releases the picture; everything after is ignored.
    void close();

    // Geometry for a client area of the given size.
    struct ImageArea {
        WindowPoint offset;
        WindowSize size;
    };
    // The picture at the current zoom.
    [[nodiscard]] WindowSize scaledSize() const;
    // The whole client, except that on an axis where the picture is smaller it is centred.
    [[nodiscard]] ImageArea imageArea(WindowSize client) const;
    // 0 on a centred axis, else within -(scaled - client) .. 0.
    [[nodiscard]] WindowPoint clampScroll(WindowPoint scroll, WindowSize client) const;
    [[nodiscard]] bool widerThanWindow(WindowSize client) const;
    [[nodiscard]] bool tallerThanWindow(WindowSize client) const;
    [[nodiscard]] bool isScrollable(WindowSize client) const;
    // Whether a client point lies on the picture.
    [[nodiscard]] bool containsPoint(WindowPoint point) const;

    [[nodiscard]] int32_t zoomIndex() const { return zoomIndex_; }
    [[nodiscard]] WindowPoint scroll() const { return scroll_; }
    [[nodiscard]] bool isDragging() const { return dragState_ == 1; }
    // The window the picture is drawn in; null once closed.
    [[nodiscard]] PixelWindowApi* innerWindow() const { return window_; }

private:
    friend PixmapWindowApi* NewPixmapWindow(const Pixmap& pixmap, double scale);
    PixmapWindow(const Pixmap& pixmap, double scale);
    // Makes the inner window at the picture's zoomed size; false when nothing could be had.
    bool open(const Pixmap& source);

    [[nodiscard]] WindowSize sizeAtZoom(int32_t index) const;
    [[nodiscard]] WindowApi* inner() const;
    void repaint();
    void onMouseButton(const UiEvent& event);
    void onKey();
    // The cursor the window would show now at the pointer, set on the desktop.
    void applyCursorShape();
    [[nodiscard]] bool holdsMouseCapture() const;

    Pixmap picture_;
    int32_t zoomIndex_ = 5;
    PixelWindowApi* window_ = nullptr;
    bool alive_ = true;
    WindowPoint scroll_;
    WindowPoint dragPoint_;
    WindowPoint dragStartScroll_;
    int32_t dragState_ = 0;
};

// A new window showing a copy of the pixmap at the zoom nearest the scale; null when it could
// not be made. The window lives until it is closed or destroyed.
PixmapWindowApi* NewPixmapWindow(const Pixmap& pixmap, double scale);

// The debug views: a new PixmapWindow for the pixmap at the zoom nearest the scale (1 for
// ShowPixmapWindow); its WindowApi, or null when no window could be made.
WindowApi* ShowPixmapWindowAtScale(const Pixmap& pixmap, double scale);
WindowApi* ShowPixmapWindow(const Pixmap& pixmap);
