// GtkSystemWindow: a stand-alone window's top-level GTK window: a menu bar drawn from the
// window's MenuBar above a drawing area that shows its buffer, with the items' shortcut keys as
// the window's accelerators. It reports the desktop's events to its PixelWindow, which may
// delete it (and itself) from inside any of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/MenuBar.h"
#include "platform/SystemWindowApi.h"

typedef struct _cairo cairo_t;
typedef struct _GtkAccelGroup GtkAccelGroup;
typedef struct _GtkWidget GtkWidget;
class GtkDesktop;
class PixelWindow;

class GtkSystemWindow : public SystemWindowApi {
public:
    // The size of the drawing area until the window is first shown, and the largest one taken.
    static constexpr WindowSize kDefaultClientSize{640, 480};
    static constexpr int32_t kLargestSide = 16384;

    GtkSystemWindow(GtkDesktop& desktop, PixelWindow& window, const std::string& title);
    GtkSystemWindow(const GtkSystemWindow&) = delete;
    GtkSystemWindow& operator=(const GtkSystemWindow&) = delete;
    ~GtkSystemWindow() override;

    [[nodiscard]] bool exists() const override { return toplevel_ != nullptr; }
    void show(bool firstTime) override;
    void update() override;
    [[nodiscard]] WindowSize clientSize() const override;
    bool screenToClient(WindowPoint* point) const override;
    bool clientToScreen(WindowPoint* point) const override;
    void setPosition(int32_t x, int32_t y) override;
    void setClientSize(int32_t width, int32_t height) override;
    void invalidate() override;
    [[nodiscard]] bool hasUpdateRegion() const override;
    void validate() override {}
    void copyToScreen(const Pixmap& pixmap) override;
    bool redrawMenuBar() override;
    void showAboutDialog() override;
    [[nodiscard]] WindowHandle handle() const override { return toplevel_; }

    // What the signal handlers reach this object through: the widgets keep it, and it forgets
    // the object when the object goes, so a handler that runs later, or goes on after the
    // PixelWindow deleted itself, finds null.
    struct SignalLink {
        GtkSystemWindow* window;
    };

    // The signal handlers' ways in; each may end with this object deleted.
    void onDraw(cairo_t* cr);
    void onMenuItem(GtkWidget* item);
    void onGone();
    void rebuildMenuBarLater();
    PixelWindow& pixelWindow() { return window_; }
    GtkDesktop& desktop() { return desktop_; }

private:
    void buildMenuBar();
    // Whether the menus differ from those built only in their texts and greying, which the
    // widgets then take as they are, so that an open menu stays open.
    [[nodiscard]] bool sameMenusAsBuilt(const std::vector<TopMenu>& menus) const;
    void updateMenuBar(const std::vector<TopMenu>& menus);

    GtkDesktop& desktop_;
    PixelWindow& window_;
    SignalLink* link_;
    GtkWidget* toplevel_ = nullptr;
    GtkWidget* menuBar_ = nullptr;
    GtkWidget* area_ = nullptr;
    GtkAccelGroup* accelerators_ = nullptr;
    // The menus as built, and the widgets of their entries and items.
    std::vector<TopMenu> built_;
    std::vector<GtkWidget*> topWidgets_;
    std::vector<std::vector<GtkWidget*>> itemWidgets_;
    WindowSize wantedSize_ = kDefaultClientSize;
    cairo_t* paintContext_ = nullptr;
    bool inMenuCommand_ = false;
    uint32_t menuRebuildSource_ = 0;
};
