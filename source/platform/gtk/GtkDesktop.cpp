// GtkDesktop: cursors, file choosers and the event loop on GTK 3.
#include "platform/gtk/GtkDesktop.h"

#include <gtk/gtk.h>

#include <array>
#include <cstring>

#include "platform/UiEvent.h"
#include "platform/gtk/GtkSystemWindow.h"
#include "values/TextEncoding.h"

namespace {

// The desktop's cursor names of the cursor types 1 to 10.
constexpr std::array<const char*, kCursorTypeCount> kCursorNames = {
    "default",     "crosshair", "pointer",   "move",        "wait",
    "not-allowed", "ew-resize", "ns-resize", "nesw-resize", "nwse-resize",
};

// The chosen file's name with the default extension added when the name has none, as the
// dialogs of other desktops do.
std::string WithDefaultExtension(const char* chosen, const std::wstring& extension) {
    // Only a dot after the last slash counts as an extension, so a dotted folder does not pass for
    // one: with the extension "txt", "/a.b/song" becomes "/a.b/song.txt", while "/a.b/song.wav"
    // stays as it is.
    std::string path = chosen;
    if (extension.empty()) return path;
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path;
    return path + "." + GtkTextFromWcs(extension);
}

// Adds the filters in the order of the request and preselects the first; with no filters the
// chooser is left as it was.
void AddFilters(GtkFileChooser* chooser, const std::vector<FileDialogFilter>& filters) {
    for (const FileDialogFilter& filter : filters) {
        GtkFileFilter* gtkFilter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtkFilter, GtkTextFromWcs(filter.description).c_str());
        // A pattern may list several, separated by semicolons ("*.jpg;*.jpeg").
        const std::string patterns = GtkTextFromWcs(filter.pattern);
        // For "*.jpg;*.jpeg" the first piece ends at 5 and the next starts at 6; no further
        // semicolon is found, so the end is the size, 12, and a start of 13 ends the loop. Empty
        // pieces, as from ";;", add no pattern.
        size_t start = 0;
        while (start <= patterns.size()) {
            const size_t end = std::min(patterns.find(';', start), patterns.size());
            if (end > start)
                gtk_file_filter_add_pattern(gtkFilter, patterns.substr(start, end - start).c_str());
            start = end + 1;
        }
        // The chooser takes over the filter's floating reference.
        gtk_file_chooser_add_filter(chooser, gtkFilter);
    }
    // The returned list is the caller's to free, but the filters in it still belong to the
    // chooser.
    GSList* added = gtk_file_chooser_list_filters(chooser);
    if (added != nullptr) gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(added->data));
    g_slist_free(added);
}

}  // namespace

// The converted buffer is copied into a string before it goes back through FreeChars, so callers
// own plain bytes and free nothing.
std::string GtkTextFromWcs(const std::wstring& text) {
    char* converted = nullptr;
    if (NewUtf8CharsFromUtf16Wcs(text.c_str(), static_cast<int32_t>(text.size()), &converted) ==
        Ok) {
        std::string bytes = converted;
        FreeChars(&converted);
        return bytes;
    }
    // wchar_t is signed on common Linux targets, so the lower bound drops negative values as well
    // as zero.
    std::string ascii;
    for (const wchar_t c : text) {
        if (c > 0 && c < 0x80) ascii += static_cast<char>(c);
    }
    return ascii;
}

bool GtkDesktop::initialize() {
    // Unlike gtk_init, the checking form returns when no display can be opened instead of ending
    // the program.
    return gtk_init_check(nullptr, nullptr) != FALSE;
}

GtkDesktop::GtkDesktop(MenuBar menuBar, std::wstring title, std::wstring aboutText)
    : menuBar_(std::move(menuBar)), title_(std::move(title)), aboutText_(std::move(aboutText)) {}

GtkDesktop::~GtkDesktop() {
    // Another desktop may have been registered since; only this one's own registration is taken
    // back.
    if (Desktop() == this) SetDesktop(nullptr);
    for (GdkCursor* cursor : cursors_) g_object_unref(cursor);
}

// The window keeps a reference to this desktop and reports to it when destroyed, so the desktop
// must outlive its windows.
std::unique_ptr<SystemWindowApi> GtkDesktop::newSystemWindow(PixelWindow& window,
                                                             MenuBar* menuBar) {
    *menuBar = menuBar_;
    return std::make_unique<GtkSystemWindow>(*this, window, GtkTextFromWcs(title_));
}

CursorHandle GtkDesktop::loadCursor(int32_t type) {
    // Types count from 1 and the table from 0: type 2 takes entry 1, "crosshair". Anything outside
    // the table gives null.
    if (type < 1 || type > kCursorTypeCount) return nullptr;
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return nullptr;
    GdkCursor* cursor =
        gdk_cursor_new_from_name(display, kCursorNames[static_cast<size_t>(type - 1)]);
    // The reference stays with the desktop until its destructor; callers get a borrowed handle and
    // must not release it.
    if (cursor != nullptr) cursors_.push_back(cursor);
    return cursor;
}

void GtkDesktop::setCursor(CursorHandle cursor) {
    // Does nothing until a system window has reported the pointer over its drawing area, which it
    // does before asking its client for a cursor.
    if (pointerWindow_ == nullptr || cursor == nullptr) return;
    gdk_window_set_cursor(pointerWindow_, static_cast<GdkCursor*>(cursor));
}

void GtkDesktop::forgetPointerWindow(GdkWindow* window) {
    // The pointer window is held without a reference, so a window must be forgotten before it
    // goes. The comparison keeps a closing window from clearing the one the pointer has since
    // moved to.
    if (pointerWindow_ == window) pointerWindow_ = nullptr;
}

// Blocks until the user answers. The path is written only when the result is true; a cancelled
// dialog or a name that does not convert leaves it alone.
bool GtkDesktop::runFileDialog(const FileDialogRequest& request, std::wstring* path) {
    const GtkFileChooserAction action =
        request.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        GtkTextFromWcs(request.title).c_str(), static_cast<GtkWindow*>(request.owner), action,
        nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // The result is read as a file name, which only local files have.
    gtk_file_chooser_set_local_only(chooser, TRUE);
    AddFilters(chooser, request.filters);
    if (!request.initialDirectory.empty()) {
        gtk_file_chooser_set_current_folder(chooser,
                                            GtkTextFromWcs(request.initialDirectory).c_str());
    }
    if (request.save) {
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        gtk_file_chooser_set_current_name(chooser, GtkTextFromWcs(request.initialFileName).c_str());
    }
    bool chosen = false;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        char* name = gtk_file_chooser_get_filename(chooser);
        if (name != nullptr) {
            const std::string bytes = WithDefaultExtension(name, request.defaultExtension);
            wchar_t* wide = nullptr;
            // A name that is no UTF-8 cannot be handed on as a path of the system's.
            if (NewUtf16WcsFromMultiByte(bytes.data(), static_cast<int32_t>(bytes.size()), &wide,
                                         CodePageUtf8) == Ok) {
                path->assign(wide);
                FreeWcs(&wide);
                chosen = true;
            }
            g_free(name);
        }
    }
    // The native chooser is no widget that GTK would destroy by itself; this drops the reference
    // made at its creation.
    g_object_unref(dialog);
    return chosen;
}

void GtkDesktop::requestQuit() {
    // Only sets a flag: the loop sees it once the iteration in progress has returned.
    quit_ = true;
}

void GtkDesktop::runEventLoop() {
    // Lets the loop be run again after an earlier quit; a request made before this point is
    // dropped.
    quit_ = false;
    // The timers are sources of the same loop.
    while (!quit_) g_main_context_iteration(nullptr, TRUE);
}

// Never waits, as each iteration is non-blocking, and pays no heed to a quit request.
void GtkDesktop::handlePendingEvents() {
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}
