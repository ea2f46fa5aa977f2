// GtkSystemWindow: the GTK widgets of a stand-alone window and the translation of their events.
#include "platform/gtk/GtkSystemWindow.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "platform/DefaultWin32Api.h"
#include "platform/DesktopInput.h"
#include "platform/MenuBar.h"
#include "platform/PixelWindow.h"
#include "platform/gtk/GtkDesktop.h"

namespace {

// Puts a menu bar above a drawing area, turns their GTK signals into calls on a PixelWindow, and
// copies its pixels back while GTK draws. Handlers receive a SignalLink instead of the window
// object: the toplevel widget owns the link, and the destructor nulls its window, so signals
// arriving before the widgets go find null. A call into the client may destroy the window, so code
// that continues afterwards checks the link first. Menus are built from the client's menu bar,
// updated in place when their structure is unchanged, and rebuilt from an idle callback if a menu
// command is still running.
constexpr char kLinkKey[] = "fw-signal-link";
// Each item widget carries its command id under this key, which is how one handler serves all
// items.
constexpr char kItemIdKey[] = "fw-item-id";
// Holds the mark the application set, since GTK changes the widget's own state when the item is
// activated.
constexpr char kCheckedKey[] = "fw-checked";
// The delta of one discrete wheel step, and the scale for smooth scrolling.
constexpr int32_t kWheelNotch = 120;
// Sent with every menu command, whether it was clicked or chosen by its shortcut.
constexpr int32_t kMenuNotification = 0;

using Link = GtkSystemWindow::SignalLink;

// Null once the GtkSystemWindow is destroyed; every handler that uses the window must test for it.
GtkSystemWindow* WindowOf(gpointer data) {
    return static_cast<Link*>(data)->window;
}

// Runs when the toplevel widget drops its data, not when the GtkSystemWindow dies, so the link can
// outlast the object.
void DeleteLink(gpointer data) {
    delete static_cast<Link*>(data);
}

// A one-shot idle callback: the return value removes the source after the widget is destroyed.
gboolean DestroyWidgetLater(gpointer widget) {
    gtk_widget_destroy(GTK_WIDGET(widget));
    return G_SOURCE_REMOVE;
}

WindowPoint PointOf(double x, double y) {
    // Rounds down rather than towards zero: -0.5 becomes -1 and stays outside the area, where a
    // plain cast would make it 0, inside.
    return WindowPoint{static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y))};
}

// An item's text before its shortcut keys, and each of those.
struct ItemText {
    // Still holds its '&' marks; MnemonicText turns them into GTK's.
    std::wstring label;
    std::vector<std::wstring> shortcuts;
};

// Tabs separate the parts: "&Open\tCtrl+O\tF3" gives the label "&Open" and the shortcuts "Ctrl+O"
// and "F3". A start of 0 can only be the first part, since any tab moves it to at least 1, even
// when the label is empty.
ItemText SplitItemText(const std::wstring& text) {
    ItemText split;
    size_t start = 0;
    for (size_t tab = text.find(L'\t'); tab != std::wstring::npos; tab = text.find(L'\t', start)) {
        (start == 0 ? split.label : split.shortcuts.emplace_back()) =
            text.substr(start, tab - start);
        start = tab + 1;
    }
    (start == 0 ? split.label : split.shortcuts.emplace_back()) = text.substr(start);
    return split;
}

// The key and modifiers of a shortcut such as "Ctrl+O", "Shift+Ctrl+S" or "Delete"; false for one
// of a key or modifier the desktop does not know.
bool AcceleratorOf(const std::wstring& shortcut, guint* key, GdkModifierType* modifiers) {
    int32_t mask = 0;
    size_t start = 0;
    // A plus at the very end is the key itself, not a separator: in "Ctrl++" the plus at 4 ends
    // the modifier, and the one at 5 fails the size test and is left as the name "+".
    for (size_t plus = shortcut.find(L'+');
         plus != std::wstring::npos && plus + 1 < shortcut.size();
         plus = shortcut.find(L'+', start)) {
        const std::wstring modifier = shortcut.substr(start, plus - start);
        if (modifier == L"Ctrl") {
            mask |= GDK_CONTROL_MASK;
        } else if (modifier == L"Shift") {
            mask |= GDK_SHIFT_MASK;
        } else if (modifier == L"Alt") {
            mask |= GDK_MOD1_MASK;
        } else {
            return false;
        }
        start = plus + 1;
    }
    const std::wstring name = shortcut.substr(start);
    // A single character is lowered because GTK accelerators use the lower-case symbol and carry
    // shift as a modifier: "Ctrl+O" becomes the symbol of "o" with the control mask. Longer names
    // such as "Delete" are looked up by GDK's own key names.
    if (name.size() == 1) {
        *key = gdk_unicode_to_keyval(static_cast<guint32>(std::towlower(name[0])));
    } else {
        *key = gdk_keyval_from_name(GtkTextFromWcs(name).c_str());
    }
    *modifiers = static_cast<GdkModifierType>(mask);
    // GDK answers an unknown name with VoidSymbol rather than 0, so both are refused.
    return *key != 0 && *key != GDK_KEY_VoidSymbol;
}

bool IsSeparator(const MenuItem& item) {
    // Both conditions are needed: an item with a text but id 0 is still an ordinary item.
    return item.itemId == 0 && item.text.empty();
}

// Menu texts mark their mnemonic with '&' ("&&" is a plain '&'); GTK marks it with '_'.
std::string MnemonicText(const std::wstring& text) {
    // "Save && &Exit_1" becomes "Save & _Exit__1".
    std::wstring marked;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'_') {
            // A single underscore would be taken for a mnemonic mark, so a literal one is doubled.
            marked += L"__";
        } else if (c == L'&' && i + 1 < text.size() && text[i + 1] == L'&') {
            marked += L'&';
            // Steps over the second '&' of the pair, which would otherwise be read as a mark.
            ++i;
        } else {
            marked += c == L'&' ? L'_' : c;
        }
    }
    return GtkTextFromWcs(marked);
}

// The character a key press types, 0 for none, as the keyboard's layout gives it.
uint16_t CharacterOf(const GdkEventKey* event) {
    return TypedCharacter(event->keyval, (event->state & GDK_CONTROL_MASK) != 0,
                          gdk_keyval_to_unicode(event->keyval));
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    if (GtkSystemWindow* self = WindowOf(data)) self->onDraw(cr);
    return TRUE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    // The client decides: the window closes only when it destroys it.
    if (GtkSystemWindow* self = WindowOf(data)) self->pixelWindow().onCloseRequest();
    // TRUE stops GTK's default handling, which would destroy the toplevel widget.
    return TRUE;
}

// When the destructor started the destruction, the link is already null and nothing happens;
// onGone is for widgets that go while the object still lives.
void OnDestroy(GtkWidget*, gpointer data) {
    if (GtkSystemWindow* self = WindowOf(data)) self->onGone();
}

// Serves presses and releases alike. A shortcut may run a command that destroys the window, so
// that path returns without using the object again.
gboolean OnKey(GtkWidget* toplevel, GdkEventKey* event, gpointer data) {
    GtkSystemWindow* self = WindowOf(data);
    if (self == nullptr) return FALSE;
    // A shortcut of a menu item that can act chooses the item, as its menu would; the key goes no
    // further.
    if (event->type == GDK_KEY_PRESS && gtk_window_activate_key(GTK_WINDOW(toplevel), event))
        return TRUE;
    const bool down = event->type == GDK_KEY_PRESS;
    const DesktopKey key = NoteDesktopKey(event->keyval, event->state, down);
    // Only presses without Alt type a character.
    const uint16_t character = down && !key.alt ? CharacterOf(event) : 0;
    PixelWindow& window = self->pixelWindow();
    if (key.known) {
        window.handleKey(down, key.repeat, key.extended, key.virtualKey, key.systemKey);
    }
    // The key may have made the client destroy the window, and the PixelWindow reference with it
    // must not be used then.
    if (WindowOf(data) == nullptr) return TRUE;
    if (character != 0) window.handleCharacter(character);
    // FALSE passes system keys on to GTK's default key handling; other keys end here.
    return key.systemKey ? FALSE : TRUE;
}

gboolean OnFocusOut(GtkWidget*, GdkEvent*, gpointer) {
    // The release of a key held while the focus leaves goes to another window, so the modifiers
    // would otherwise stay down here.
    ReleaseModifierKeys();
    return FALSE;
}

gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer data) {
    GtkSystemWindow* self = WindowOf(data);
    const int32_t button = MouseButtonFromDesktopButton(event->button);
    // GDK sends the triple-click event in addition to that click's ordinary press, so dropping it
    // loses no press.
    if (self == nullptr || button == 0 || event->type == GDK_3BUTTON_PRESS) return TRUE;
    const bool released = event->type == GDK_BUTTON_RELEASE;
    DefaultWin32Api& api = DefaultWin32Api::instance();
    // The button and pointer state is brought up to date before the client is called, and for the
    // middle button too, which returns early below.
    api.setPhysicalMouseButtonDown(button, !released);
    api.setCursorScreenPosition(PointOf(event->x_root, event->y_root));
    // The state is from before the event; the held buttons are those after it.
    int32_t held = MouseButtonsFromDesktopState(event->state);
    // Pressing the left button with none held arrives with an empty state and yields left;
    // releasing it arrives with left set and yields none.
    held = released ? held & ~button : held | button;
    // Middle clicks produce no event of their own, as the window system's default handling.
    if (button == MouseButtonMiddle) return TRUE;
    int32_t action = released ? MouseActionUp : MouseActionDown;
    if (event->type == GDK_2BUTTON_PRESS) action = MouseActionDoubleClick;
    self->pixelWindow().handleMouseButton(
        button, action, held, ModifiersFromDesktopState(event->state), PointOf(event->x, event->y));
    return TRUE;
}

gboolean OnMotion(GtkWidget* area, GdkEventMotion* event, gpointer data) {
    GtkSystemWindow* self = WindowOf(data);
    if (self == nullptr) return TRUE;
    DefaultWin32Api::instance().setCursorScreenPosition(PointOf(event->x_root, event->y_root));
    // Must come before the client is called, since GtkDesktop::setCursor acts on the window
    // recorded here.
    self->desktop().setPointerWindow(gtk_widget_get_window(area));
    PixelWindow& window = self->pixelWindow();
    window.handleMouseMove(MouseButtonsFromDesktopState(event->state),
                           ModifiersFromDesktopState(event->state), PointOf(event->x, event->y));
    // The move may have destroyed the window; the link tells before the reference is used again.
    if (WindowOf(data) != nullptr) window.handleSetCursor();
    return TRUE;
}

gboolean OnEnter(GtkWidget* area, GdkEventCrossing* event, gpointer data) {
    GtkSystemWindow* self = WindowOf(data);
    if (self == nullptr) return TRUE;
    DefaultWin32Api::instance().setCursorScreenPosition(PointOf(event->x_root, event->y_root));
    self->desktop().setPointerWindow(gtk_widget_get_window(area));
    // Sets the cursor on entering, without waiting for the first motion.
    self->pixelWindow().handleSetCursor();
    return TRUE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
    GtkSystemWindow* self = WindowOf(data);
    if (self == nullptr) return TRUE;
    int32_t delta = 0;
    if (event->direction == GDK_SCROLL_UP) delta = kWheelNotch;
    if (event->direction == GDK_SCROLL_DOWN) delta = -kWheelNotch;
    if (event->direction == GDK_SCROLL_SMOOTH) {
        // GDK counts downwards as positive, the client upwards, hence the sign: a delta_y of -0.5
        // gives 60. The clamp keeps the rounded value within 32 bits.
        const double scaled = std::clamp(-event->delta_y * kWheelNotch, -1e6, 1e6);
        delta = static_cast<int32_t>(std::lround(scaled));
    }
    // Sideways scrolling and smooth steps that round to nothing are not reported.
    if (delta == 0) return TRUE;
    // The wheel is reported at its screen position, unlike buttons and motion, which use the
    // drawing area's coordinates.
    self->pixelWindow().handleMouseWheel(delta, ModifiersFromDesktopState(event->state),
                                         PointOf(event->x_root, event->y_root));
    return TRUE;
}

gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    GtkSystemWindow* self = WindowOf(data);
    constexpr auto kSizeStates =
        static_cast<GdkWindowState>(GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED);
    // Other state changes, such as focus, come through the same signal and are ignored.
    if (self == nullptr || (event->changed_mask & kSizeStates) == 0) return FALSE;
    int32_t kind = UiEventRestored;
    if ((event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0) kind = UiEventMaximized;
    // Tested last so that it wins: a maximized window that is minimized has both bits set.
    if ((event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0) kind = UiEventMinimized;
    self->pixelWindow().handleSizeState(kind);
    return FALSE;
}

void OnMenuItem(GtkMenuItem* item, gpointer data) {
    if (GtkSystemWindow* self = WindowOf(data)) self->onMenuItem(GTK_WIDGET(item));
}

gboolean RebuildMenuBar(gpointer data) {
    if (GtkSystemWindow* self = WindowOf(data)) self->rebuildMenuBarLater();
    return G_SOURCE_REMOVE;
}

// The height the menu bar takes above the drawing area.
int32_t MenuBarHeight(GtkWidget* menuBar) {
    // GTK sizes the whole content of the toplevel, so callers add this to the height wanted for
    // the area.
    int32_t natural = 0;
    gtk_widget_get_preferred_height(menuBar, nullptr, &natural);
    return natural;
}

// The drawing area's top left on the screen; false before the area is realized.
bool AreaOrigin(GtkWidget* area, WindowPoint* origin) {
    // The widget has no GDK window before it is realized; the origin is then left unwritten.
    GdkWindow* window = area != nullptr ? gtk_widget_get_window(area) : nullptr;
    if (window == nullptr) return false;
    gdk_window_get_origin(window, &origin->x, &origin->y);
    return true;
}

}  // namespace

GtkSystemWindow::GtkSystemWindow(GtkDesktop& desktop, PixelWindow& window, const std::string& title)
    : desktop_(desktop), window_(window), link_(new SignalLink{this}) {
    toplevel_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Hands the link to the toplevel widget, which deletes it through DeleteLink; nothing else may
    // free it.
    g_object_set_data_full(G_OBJECT(toplevel_), kLinkKey, link_, DeleteLink);
    gtk_window_set_title(GTK_WINDOW(toplevel_), title.c_str());
    accelerators_ = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(toplevel_), accelerators_);
    // The window holds the group from now on.
    g_object_unref(accelerators_);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    menuBar_ = gtk_menu_bar_new();
    area_ = gtk_drawing_area_new();
    // The menu bar keeps its natural height, and the drawing area takes all remaining space.
    gtk_box_pack_start(GTK_BOX(box), menuBar_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), area_, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(toplevel_), box);
    // A drawing area does not receive these pointer events unless they are asked for.
    gtk_widget_add_events(area_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                     GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK |
                                     GDK_ENTER_NOTIFY_MASK);
    g_signal_connect(toplevel_, "delete-event", G_CALLBACK(OnDelete), link_);
    g_signal_connect(toplevel_, "destroy", G_CALLBACK(OnDestroy), link_);
    // Keys are taken at the toplevel because a drawing area does not accept the focus by default.
    g_signal_connect(toplevel_, "key-press-event", G_CALLBACK(OnKey), link_);
    g_signal_connect(toplevel_, "key-release-event", G_CALLBACK(OnKey), link_);
    g_signal_connect(toplevel_, "focus-out-event", G_CALLBACK(OnFocusOut), link_);
    g_signal_connect(toplevel_, "window-state-event", G_CALLBACK(OnWindowState), link_);
    g_signal_connect(area_, "draw", G_CALLBACK(OnDraw), link_);
    g_signal_connect(area_, "button-press-event", G_CALLBACK(OnButton), link_);
    g_signal_connect(area_, "button-release-event", G_CALLBACK(OnButton), link_);
    g_signal_connect(area_, "motion-notify-event", G_CALLBACK(OnMotion), link_);
    g_signal_connect(area_, "enter-notify-event", G_CALLBACK(OnEnter), link_);
    g_signal_connect(area_, "scroll-event", G_CALLBACK(OnScroll), link_);
    // Shows the content only; the toplevel itself stays hidden until show.
    gtk_widget_show_all(box);
    desktop_.countSystemWindow(1);
}

GtkSystemWindow::~GtkSystemWindow() {
    // Comes first, since hiding the window below can emit signals at once, and their handlers must
    // already find null.
    link_->window = nullptr;
    // A rebuild still waiting would have nothing left to rebuild.
    if (menuRebuildSource_ != 0) g_source_remove(menuRebuildSource_);
    desktop_.countSystemWindow(-1);
    // Null after onGone, when GTK has already destroyed the widgets.
    if (toplevel_ == nullptr) return;
    desktop_.forgetPointerWindow(gtk_widget_get_window(area_));
    // This may run inside one of the window's own signal handlers: the widgets go once the
    // handler is done, and meanwhile no handler reaches this object any more.
    gtk_widget_hide(toplevel_);
    g_idle_add(DestroyWidgetLater, toplevel_);
}

// Clears every widget pointer, so later calls on this object find null and return early instead of
// touching destroyed widgets.
void GtkSystemWindow::onGone() {
    if (area_ != nullptr) desktop_.forgetPointerWindow(gtk_widget_get_window(area_));
    toplevel_ = nullptr;
    menuBar_ = nullptr;
    area_ = nullptr;
    accelerators_ = nullptr;
    built_.clear();
    topWidgets_.clear();
    itemWidgets_.clear();
}

void GtkSystemWindow::show(bool firstTime) {
    if (toplevel_ == nullptr) return;
    if (firstTime) {
        // Sized again because the menus may have been built since setClientSize: a wanted 400 by
        // 300 with a menu bar of 25 asks for 400 by 325.
        gtk_window_resize(GTK_WINDOW(toplevel_), wantedSize_.width,
                          wantedSize_.height + MenuBarHeight(menuBar_));
    }
    gtk_widget_show(toplevel_);
    gtk_window_present(GTK_WINDOW(toplevel_));
}

// GTK paints in its frame cycle, never synchronously: the repaint is asked for at once.
void GtkSystemWindow::update() {
    invalidate();
}

WindowSize GtkSystemWindow::clientSize() const {
    if (area_ == nullptr) return WindowSize{};
    // Until the area is mapped GTK has not laid it out, so the wanted size stands in for the
    // allocated one.
    if (!gtk_widget_get_mapped(area_)) return wantedSize_;
    return WindowSize{gtk_widget_get_allocated_width(area_),
                      gtk_widget_get_allocated_height(area_)};
}

// With the area's origin at (100, 50), the screen point (130, 70) becomes (30, 20); clientToScreen
// is the inverse. Both leave the point unchanged when they return false.
bool GtkSystemWindow::screenToClient(WindowPoint* point) const {
    WindowPoint origin;
    if (!AreaOrigin(area_, &origin)) return false;
    point->x -= origin.x;
    point->y -= origin.y;
    return true;
}

bool GtkSystemWindow::clientToScreen(WindowPoint* point) const {
    WindowPoint origin;
    if (!AreaOrigin(area_, &origin)) return false;
    point->x += origin.x;
    point->y += origin.y;
    return true;
}

void GtkSystemWindow::setPosition(int32_t x, int32_t y) {
    // Moves the toplevel, menu bar included, not the drawing area alone.
    if (toplevel_ != nullptr) gtk_window_move(GTK_WINDOW(toplevel_), x, y);
}

void GtkSystemWindow::setClientSize(int32_t width, int32_t height) {
    if (toplevel_ == nullptr) return;
    // The desktop takes no window without area, nor one larger than any screen.
    wantedSize_ = {std::clamp(width, 1, kLargestSide), std::clamp(height, 1, kLargestSide)};
    gtk_window_resize(GTK_WINDOW(toplevel_), wantedSize_.width,
                      wantedSize_.height + MenuBarHeight(menuBar_));
}

void GtkSystemWindow::invalidate() {
    // Asked while painting, it would only start the next paint at once.
    if (area_ != nullptr && paintContext_ == nullptr) gtk_widget_queue_draw(area_);
}

bool GtkSystemWindow::hasUpdateRegion() const {
    // True only inside onDraw, while the clip GTK set still has some area.
    return paintContext_ != nullptr && gdk_cairo_get_clip_rectangle(paintContext_, nullptr);
}

void GtkSystemWindow::onDraw(cairo_t* cr) {
    // Painting may destroy this object, so the link is kept in a local: the widget that owns it
    // goes only from a later idle callback. The context is valid only during the draw signal and
    // is cleared to keep copyToScreen from using it afterwards.
    Link* link = link_;
    paintContext_ = cr;
    window_.paint();
    if (link->window != nullptr) paintContext_ = nullptr;
}

// Cairo's RGB24 is the buffer's own 0x00RRGGBB word, the top byte unused: no conversion.
void GtkSystemWindow::copyToScreen(const Pixmap& pixmap) {
    if (paintContext_ == nullptr || pixmap.pixels == nullptr) return;
    // The surface borrows the pixels without copying, so they need to live only until it is
    // destroyed below. The pixmap's stride counts pixels and Cairo's bytes: 100 becomes 400.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixmap.pixels), CAIRO_FORMAT_RGB24, pixmap.width,
        pixmap.height, pixmap.stride * static_cast<int32_t>(sizeof(uint32_t)));
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_save(paintContext_);
        // Replaces what is there instead of blending; the save and restore around it keep the
        // operator and source from reaching later drawing.
        cairo_set_operator(paintContext_, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(paintContext_, surface, 0, 0);
        cairo_paint(paintContext_);
        cairo_restore(paintContext_);
    }
    cairo_surface_destroy(surface);
}

// True means the redraw was done or is queued; false that there is no menu bar any more.
bool GtkSystemWindow::redrawMenuBar() {
    if (menuBar_ == nullptr) return false;
    // A command's own menu item is still being activated: its menu is rebuilt after it.
    if (inMenuCommand_) {
        // One waiting rebuild is enough for several requests, as it reads the menus only when it
        // runs.
        if (menuRebuildSource_ == 0) menuRebuildSource_ = g_idle_add(RebuildMenuBar, link_);
        return true;
    }
    buildMenuBar();
    return true;
}

void GtkSystemWindow::rebuildMenuBarLater() {
    // The idle source ends with this call; a kept id would make the destructor remove a source
    // that no longer exists and block later requests.
    menuRebuildSource_ = 0;
    if (menuBar_ != nullptr) buildMenuBar();
}

// Compares what is settled when the widgets are created: counts, ids, marks, separators and
// shortcuts. Texts and grayed states are left out, as updateMenuBar can change those in place.
bool GtkSystemWindow::sameMenusAsBuilt(const std::vector<TopMenu>& menus) const {
    if (menus.size() != built_.size()) return false;
    for (size_t m = 0; m < menus.size(); ++m) {
        const TopMenu& top = menus[m];
        const TopMenu& was = built_[m];
        if (top.hasPopup != was.hasPopup || top.itemId != was.itemId ||
            top.items.size() != was.items.size()) {
            return false;
        }
        for (size_t i = 0; i < top.items.size(); ++i) {
            const MenuItem& item = top.items[i];
            const MenuItem& old = was.items[i];
            if (item.itemId != old.itemId || item.checked != old.checked ||
                IsSeparator(item) != IsSeparator(old) ||
                SplitItemText(item.text).shortcuts != SplitItemText(old.text).shortcuts) {
                return false;
            }
        }
    }
    return true;
}

// Requires sameMenusAsBuilt to have returned true: the menus, built_ and the widget lists are
// walked with the same indexes.
void GtkSystemWindow::updateMenuBar(const std::vector<TopMenu>& menus) {
    for (size_t m = 0; m < menus.size(); ++m) {
        if (menus[m].text != built_[m].text) {
            gtk_menu_item_set_label(GTK_MENU_ITEM(topWidgets_[m]),
                                    MnemonicText(menus[m].text).c_str());
        }
        for (size_t i = 0; i < menus[m].items.size(); ++i) {
            const MenuItem& item = menus[m].items[i];
            // A separator has no label to change but does have its slot in itemWidgets_, so the
            // indexes still agree.
            if (IsSeparator(item)) continue;
            GtkWidget* widget = itemWidgets_[m][i];
            if (item.text != built_[m].items[i].text) {
                gtk_menu_item_set_label(GTK_MENU_ITEM(widget),
                                        MnemonicText(SplitItemText(item.text).label).c_str());
            }
            gtk_widget_set_sensitive(widget, item.grayed ? FALSE : TRUE);
        }
    }
    // The next comparison must be against what the widgets show now.
    built_ = menus;
}

void GtkSystemWindow::buildMenuBar() {
    const std::vector<TopMenu>& menus = window_.menuBar().menus();
    // With no top-level widgets there is nothing to update, so the first call always builds.
    if (!topWidgets_.empty() && sameMenusAsBuilt(menus)) {
        updateMenuBar(menus);
        return;
    }
    // The list is a copy, so destroying the children does not disturb the walk; it has to be freed
    // separately.
    GList* children = gtk_container_get_children(GTK_CONTAINER(menuBar_));
    for (GList* child = children; child != nullptr; child = child->next) {
        gtk_widget_destroy(GTK_WIDGET(child->data));
    }
    g_list_free(children);
    const auto itemWidget = [this](const std::wstring& text, int32_t itemId, bool checked) {
        const ItemText split = SplitItemText(text);
        const std::string label = MnemonicText(split.label);
        // Only a checked item gets a check widget, so a changed mark needs a new widget;
        // sameMenusAsBuilt therefore compares the marks.
        GtkWidget* item = checked ? gtk_check_menu_item_new_with_mnemonic(label.c_str())
                                  : gtk_menu_item_new_with_mnemonic(label.c_str());
        // Setting the mark emits "activate", so it must happen before the handler is connected;
        // otherwise building the menu would run the command.
        if (checked) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), TRUE);
        g_object_set_data(G_OBJECT(item), kItemIdKey, GINT_TO_POINTER(itemId));
        g_object_set_data(G_OBJECT(item), kCheckedKey, GINT_TO_POINTER(checked ? 1 : 0));
        g_signal_connect(item, "activate", G_CALLBACK(OnMenuItem), link_);
        // The first shortcut is shown beside the text; every one chooses the item.
        bool shown = false;
        for (const std::wstring& shortcut : split.shortcuts) {
            guint key = 0;
            GdkModifierType modifiers{};
            // A shortcut that cannot be read is passed over; the item stays and can be chosen by
            // mouse.
            if (!AcceleratorOf(shortcut, &key, &modifiers)) continue;
            gtk_widget_add_accelerator(item, "activate", accelerators_, key, modifiers,
                                       shown ? GtkAccelFlags{} : GTK_ACCEL_VISIBLE);
            shown = true;
        }
        return item;
    };
    // These pointers refer to the widgets destroyed above.
    topWidgets_.clear();
    itemWidgets_.clear();
    for (const TopMenu& top : menus) {
        // Entries without a popup get an empty row too, which keeps itemWidgets_ parallel to
        // topWidgets_.
        itemWidgets_.emplace_back();
        if (!top.hasPopup) {
            topWidgets_.push_back(itemWidget(top.text, top.itemId, false));
            gtk_menu_shell_append(GTK_MENU_SHELL(menuBar_), topWidgets_.back());
            continue;
        }
        GtkWidget* entry = gtk_menu_item_new_with_mnemonic(MnemonicText(top.text).c_str());
        GtkWidget* menu = gtk_menu_new();
        gtk_menu_set_accel_group(GTK_MENU(menu), accelerators_);
        for (const MenuItem& item : top.items) {
            GtkWidget* widget = IsSeparator(item)
                                    ? gtk_separator_menu_item_new()
                                    : itemWidget(item.text, item.itemId, item.checked);
            if (!IsSeparator(item)) gtk_widget_set_sensitive(widget, item.grayed ? FALSE : TRUE);
            gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
            itemWidgets_.back().push_back(widget);
        }
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(entry), menu);
        gtk_menu_shell_append(GTK_MENU_SHELL(menuBar_), entry);
        topWidgets_.push_back(entry);
    }
    built_ = menus;
    // New widgets start hidden, so the bar is shown again with everything in it.
    gtk_widget_show_all(menuBar_);
}

void GtkSystemWindow::onMenuItem(GtkWidget* item) {
    const int32_t itemId = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), kItemIdKey));
    // An entry with a menu of its own only opens it.
    if (gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)) != nullptr) return;
    // Choosing an item does not tick it: its mark stays what the application set.
    if (GTK_IS_CHECK_MENU_ITEM(item)) {
        const bool checked = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), kCheckedKey)) != 0;
        // Putting the mark back emits "activate" again, which would come straight back here and
        // send the command twice.
        g_signal_handlers_block_by_func(item, reinterpret_cast<gpointer>(OnMenuItem), link_);
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked ? TRUE : FALSE);
        g_signal_handlers_unblock_by_func(item, reinterpret_cast<gpointer>(OnMenuItem), link_);
    }
    // The command may destroy this object; the local link tells whether the flag may still be
    // written.
    Link* link = link_;
    // While this is set, redrawMenuBar puts off the rebuild, which would destroy the item being
    // activated.
    inMenuCommand_ = true;
    // Commands travel in 16 bits, as the item ids of menus do.
    window_.handleCommand(itemId & 0xFFFF, kMenuNotification);
    if (link->window != nullptr) inMenuCommand_ = false;
}

void GtkSystemWindow::showAboutDialog() {
    if (toplevel_ == nullptr) return;
    // The text is passed as an argument to "%s", so a percent sign in it is shown as it stands.
    GtkWidget* dialog = gtk_message_dialog_new(
        GTK_WINDOW(toplevel_),
        static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_INFO, GTK_BUTTONS_OK, "%s", GtkTextFromWcs(desktop_.aboutText()).c_str());
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
}
