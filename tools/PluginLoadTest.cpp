// plugin-load-test: loads the plug-in library as a Linux browser does, by path, and acts as that
// browser on an X display (CI runs it under xvfb-run). It asks the library what it is before
// anything else (NP_GetMIMEDescription, NP_GetValue), hands both tables to NP_Initialize (a table
// refused, then its own), and checks that only the entry points are exported. Then, as a page in
// the browser: it makes an instance drawn into an X pixmap, opens the show of the data directory's
// shows/Demo.zes through the script methods and plays it, running the browser's timers (its
// schedule-timer function, on a GLib loop of its own) for two seconds of the show; it paints the
// instance with a GraphicsExpose event and reads the pixmap back: the instance's sky holds lit
// pixels it had not before the show played, the playhead moved, the pixmap outside the instance
// is untouched, and the page received the plug-in's events. An 8 MB text given to the page's
// log reaches the log file and nothing reaches the browser's standard output. The plug-in works
// in a data directory of its own that links to the one given, removed at the end, so its log
// file stays out of the checkout. Exits 1 with the reason on the first thing that is not so.
//
//   plugin-load-test PATH-TO-libVLSTPlugin.so DATA-DIRECTORY
#include <dlfcn.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "plugin/Npapi.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fs = std::filesystem;

namespace {

using GetEntryPoints = NPError (*)(NPPluginFuncs*);
using Initialize = NPError (*)(NPNetscapeFuncs*, NPPluginFuncs*);
using GetValue = NPError (*)(void*, NPPVariable, void*);
using Shutdown = NPError (*)();
using GetMimeDescription = const char* (*)();

// The pixmap, and the instance's place in it.
constexpr int kPixmapWidth = 700;
constexpr int kPixmapHeight = 400;
constexpr int kInstanceX = 30;
constexpr int kInstanceY = 20;
constexpr unsigned kInstanceWidth = 640;
constexpr unsigned kInstanceHeight = 360;
// The show plays this long before the picture is read; the waits end the run, never hang it.
constexpr double kPlayedSeconds = 2.0;
constexpr gint64 kOpenWaitSeconds = 120;
constexpr gint64 kPlayWaitSeconds = 10;
// A pixel of the sky counts as lit once the show raised one of its channels by this much.
constexpr int kLitRise = 64;
constexpr size_t kLongLogText = 8u << 20;
// The open request's mode that opens the show (rather than filling the copy buffer with it).
constexpr int32_t kOpenAsShow = 1;

class Failed {
public:
    explicit Failed(std::string what) : what_(std::move(what)) {}
    [[nodiscard]] const std::string& what() const { return what_; }

private:
    std::string what_;
};

void Require(bool condition, const std::string& what) {
    if (!condition) throw Failed(what);
}

// The browser ---------------------------------------------------------------------------------

// What the browser keeps: identifiers, the page's element, the plug-in's events and exceptions,
// and its timers on the GLib loop.
struct Timer {
    NPP instance;
    uint32_t id;
    NPN_TimerFunc func;
    guint source;
};

struct Browser {
    std::set<std::string> identifiers;
    NPClass elementClass{};
    NPObject element{};
    std::vector<std::string> pageEvents;
    std::string lastException;
    std::deque<Timer> timers;
    uint32_t lastTimerId = 0;
    int64_t timerTicks = 0;
};
Browser browser;

void* MemAlloc(uint32_t size) {
    return std::malloc(size);
}

void MemFree(void* memory) {
    std::free(memory);
}

NPError SetValue(NPP, NPPVariable, void*) {
    return NPERR_NO_ERROR;
}

NPObject* RetainObject(NPObject* object) {
    if (object != nullptr) ++object->referenceCount;
    return object;
}

void ReleaseObject(NPObject* object) {
    if (object == nullptr || object->referenceCount == 0 || --object->referenceCount > 0) return;
    if (object == &browser.element) return;
    if (object->_class != nullptr && object->_class->deallocate != nullptr) {
        object->_class->deallocate(object);
    } else {
        std::free(object);
    }
}

NPError GetBrowserValue(NPP, NPNVariable variable, void* value) {
    if (variable != NPNVPluginElementNPObject) return NPERR_GENERIC_ERROR;
    *static_cast<NPObject**>(value) = RetainObject(&browser.element);
    return NPERR_NO_ERROR;
}

void InvalidateRect(NPP, NPRect*) {}

NPIdentifier GetStringIdentifier(const NPUTF8* name) {
    const auto it = browser.identifiers.insert(name).first;
    return const_cast<char*>(it->c_str());
}

NPUTF8* Utf8FromIdentifier(NPIdentifier identifier) {
    const char* name = static_cast<const char*>(identifier);
    auto* copy = static_cast<NPUTF8*>(MemAlloc(static_cast<uint32_t>(std::strlen(name) + 1)));
    if (copy != nullptr) std::strcpy(copy, name);
    return copy;
}

NPObject* CreateObject(NPP instance, NPClass* objectClass) {
    NPObject* object = objectClass != nullptr && objectClass->allocate != nullptr
                           ? objectClass->allocate(instance, objectClass)
                           : static_cast<NPObject*>(std::calloc(1, sizeof(NPObject)));
    if (object == nullptr) return nullptr;
    object->_class = objectClass;
    object->referenceCount = 1;
    return object;
}

void ReleaseVariantValue(NPVariant* variant) {
    if (variant->type == NPVariantType_String) {
        MemFree(const_cast<NPUTF8*>(variant->value.stringValue.UTF8Characters));
    } else if (variant->type == NPVariantType_Object) {
        ReleaseObject(variant->value.objectValue);
    }
    variant->type = NPVariantType_Void;
}

// The page's element: its one function, pluginEvent, keeps the event's kind.
bool Invoke(NPP, NPObject* object, NPIdentifier name, const NPVariant* args, uint32_t count,
            NPVariant* result) {
    if (object != &browser.element || std::strcmp(static_cast<const char*>(name), "pluginEvent")) {
        return false;
    }
    if (count == 0 || args[0].type != NPVariantType_String) return false;
    const NPString& kind = args[0].value.stringValue;
    browser.pageEvents.emplace_back(kind.UTF8Characters, kind.UTF8Length);
    result->type = NPVariantType_Void;
    return true;
}

void SetException(NPObject*, const NPUTF8* message) {
    browser.lastException = message != nullptr ? message : "";
}

gboolean FireTimer(gpointer data) {
    const auto* timer = static_cast<const Timer*>(data);
    ++browser.timerTicks;
    timer->func(timer->instance, timer->id);
    return G_SOURCE_CONTINUE;
}

uint32_t ScheduleTimer(NPP instance, uint32_t intervalMs, NPBool repeat, NPN_TimerFunc func) {
    if (repeat == 0 || func == nullptr) return 0;
    Timer& timer = browser.timers.emplace_back(Timer{instance, ++browser.lastTimerId, func, 0});
    timer.source = g_timeout_add(intervalMs, FireTimer, &timer);
    return timer.id;
}

// The timer's record stays (the deque keeps its place for the others); its source goes.
void UnscheduleTimer(NPP instance, uint32_t id) {
    for (Timer& timer : browser.timers) {
        if (timer.instance != instance || timer.id != id || timer.source == 0) continue;
        g_source_remove(timer.source);
        timer.source = 0;
    }
}

int32_t LiveTimers() {
    int32_t live = 0;
    for (const Timer& timer : browser.timers) live += timer.source != 0 ? 1 : 0;
    return live;
}

NPNetscapeFuncs BrowserTable() {
    NPNetscapeFuncs table;
    std::memset(&table, 0, sizeof table);
    table.size = sizeof table;
    table.version = 27;
    table.memalloc = MemAlloc;
    table.memfree = MemFree;
    table.getvalue = GetBrowserValue;
    table.setvalue = SetValue;
    table.invalidaterect = InvalidateRect;
    table.getstringidentifier = GetStringIdentifier;
    table.utf8fromidentifier = Utf8FromIdentifier;
    table.createobject = CreateObject;
    table.retainobject = RetainObject;
    table.releaseobject = ReleaseObject;
    table.invoke = Invoke;
    table.releasevariantvalue = ReleaseVariantValue;
    table.setexception = SetException;
    table.scheduletimer = ScheduleTimer;
    table.unscheduletimer = UnscheduleTimer;
    return table;
}

// A source that wakes the loop now and then, for as long as it lives.
class LoopWaker {
public:
    LoopWaker() : source_(g_timeout_add(50, KeepWaking, nullptr)) {}
    LoopWaker(const LoopWaker&) = delete;
    LoopWaker& operator=(const LoopWaker&) = delete;
    ~LoopWaker() { g_source_remove(source_); }

private:
    static gboolean KeepWaking(gpointer) { return G_SOURCE_CONTINUE; }
    guint source_;
};

// Runs the loop until done says so or the wait is over; false when it was over first.
template <class Done>
bool RunLoopUntil(gint64 waitSeconds, Done done) {
    const gint64 end = g_get_monotonic_time() + waitSeconds * G_USEC_PER_SEC;
    const LoopWaker waker;
    bool finished = done();
    while (!finished && g_get_monotonic_time() < end) {
        g_main_context_iteration(nullptr, TRUE);
        finished = done();
    }
    return finished;
}

// The page ------------------------------------------------------------------------------------

NPVariant IntArgument(int32_t value) {
    NPVariant variant{};
    variant.type = NPVariantType_Int32;
    variant.value.intValue = value;
    return variant;
}

NPVariant TextArgument(const std::string& text) {
    NPVariant variant{};
    variant.type = NPVariantType_String;
    variant.value.stringValue = {text.data(), static_cast<uint32_t>(text.size())};
    return variant;
}

// A script call's result; the browser's memory of a string is freed with it.
class Result {
public:
    Result() { variant_.type = NPVariantType_Void; }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result() { ReleaseVariantValue(&variant_); }
    NPVariant* get() { return &variant_; }
    [[nodiscard]] int32_t integer() const {
        if (variant_.type == NPVariantType_Int32) return variant_.value.intValue;
        if (variant_.type == NPVariantType_Double) {
            return static_cast<int32_t>(variant_.value.doubleValue);
        }
        return -1;
    }
    [[nodiscard]] double number() const {
        if (variant_.type == NPVariantType_Double) return variant_.value.doubleValue;
        if (variant_.type == NPVariantType_Int32) return variant_.value.intValue;
        return -1.0;
    }
    [[nodiscard]] bool truth() const {
        return variant_.type == NPVariantType_Bool && variant_.value.boolValue;
    }
    [[nodiscard]] std::string text() const {
        if (variant_.type != NPVariantType_String) return {};
        const NPString& s = variant_.value.stringValue;
        return std::string(s.UTF8Characters, s.UTF8Length);
    }

private:
    NPVariant variant_{};
};

// The page's calls of the plug-in's script methods, as a page makes them.
class Page {
public:
    explicit Page(NPObject* object) : object_(object) {}
    void call(const char* method, std::vector<NPVariant> args, Result* result) {
        browser.lastException.clear();
        const bool ok = object_->_class->invoke(object_, GetStringIdentifier(method), args.data(),
                                                static_cast<uint32_t>(args.size()), result->get());
        Require(ok && browser.lastException.empty(),
                std::string(method) + " failed: " + browser.lastException);
    }

private:
    NPObject* object_;
};

// The test -----------------------------------------------------------------------------------

template <class Function>
Function Entry(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

struct Entries {
    GetEntryPoints getEntryPoints;
    Initialize initialize;
    GetValue getValue;
    Shutdown shutdown;
    GetMimeDescription mimeDescription;
};

// What a browser asks before it makes an instance.
Entries CheckEntries(void* library) {
    const Entries entries{Entry<GetEntryPoints>(library, "NP_GetEntryPoints"),
                          Entry<Initialize>(library, "NP_Initialize"),
                          Entry<GetValue>(library, "NP_GetValue"),
                          Entry<Shutdown>(library, "NP_Shutdown"),
                          Entry<GetMimeDescription>(library, "NP_GetMIMEDescription")};
    Require(entries.getEntryPoints && entries.initialize && entries.getValue && entries.shutdown &&
                entries.mimeDescription,
            "an entry point is not exported");
    Require(dlsym(library, "NPP_New") == nullptr, "more than the entry points exported");
    Require(std::strncmp(entries.mimeDescription(), "application/x-vnd-vlst-player:zes:", 34) == 0,
            "the MIME description is not the plug-in's");
    const char* name = nullptr;
    const char* description = nullptr;
    Require(entries.getValue(nullptr, NPPVpluginNameString, &name) == NPERR_NO_ERROR &&
                name != nullptr && std::strcmp(name, "VLSTPlugin") == 0 &&
                entries.getValue(nullptr, NPPVpluginDescriptionString, &description) ==
                    NPERR_NO_ERROR &&
                description != nullptr && *description != 0,
            "NP_GetValue does not give the plug-in's name and description");
    return entries;
}

NPPluginFuncs Initialized(const Entries& entries, NPNetscapeFuncs* table) {
    NPPluginFuncs pluginFuncs;
    std::memset(&pluginFuncs, 0, sizeof pluginFuncs);
    NPNetscapeFuncs refused = *table;
    refused.setvalue = nullptr;
    Require(entries.initialize(&refused, &pluginFuncs) == NPERR_INVALID_FUNCTABLE_ERROR,
            "a table without set-value was not refused");
    Require(entries.initialize(table, &pluginFuncs) == NPERR_NO_ERROR,
            "the browser's table was refused");
    Require(pluginFuncs.size == sizeof pluginFuncs && pluginFuncs.version == 19 &&
                pluginFuncs.newp && pluginFuncs.destroy && pluginFuncs.setwindow &&
                pluginFuncs.event && pluginFuncs.getvalue,
            "NP_Initialize did not fill the plug-in's table");
    return pluginFuncs;
}

// The drawable the browser paints the instance into, black.
struct PaintSurface {
    Display* display;
    ::Pixmap pixmap;
    NPSetWindowCallbackStruct callback;
};

PaintSurface MakeSurface(Display* display) {
    const int screen = DefaultScreen(display);
    PaintSurface drawable{
        display,
        XCreatePixmap(display, RootWindow(display, screen), kPixmapWidth, kPixmapHeight,
                      static_cast<unsigned>(DefaultDepth(display, screen))),
        {}};
    GC gc = XCreateGC(display, drawable.pixmap, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, screen));
    XFillRectangle(display, drawable.pixmap, gc, 0, 0, kPixmapWidth, kPixmapHeight);
    XFreeGC(display, gc);
    drawable.callback.type = 0;
    drawable.callback.display = display;
    drawable.callback.visual = DefaultVisual(display, screen);
    drawable.callback.colormap = DefaultColormap(display, screen);
    drawable.callback.depth = static_cast<unsigned>(DefaultDepth(display, screen));
    return drawable;
}

// The browser's paint of the whole pixmap, and the pixmap's pixels read back.
std::vector<uint32_t> PaintAndRead(const NPPluginFuncs& plugin, NPP npp, PaintSurface& drawable) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xgraphicsexpose.type = GraphicsExpose;
    event.xgraphicsexpose.display = drawable.display;
    event.xgraphicsexpose.drawable = drawable.pixmap;
    event.xgraphicsexpose.width = kPixmapWidth;
    event.xgraphicsexpose.height = kPixmapHeight;
    Require(plugin.event(npp, &event) == 1, "the instance did not paint on GraphicsExpose");
    XImage* image = XGetImage(drawable.display, drawable.pixmap, 0, 0, kPixmapWidth, kPixmapHeight,
                              AllPlanes, ZPixmap);
    Require(image != nullptr, "the pixmap cannot be read back");
    std::vector<uint32_t> pixels(static_cast<size_t>(kPixmapWidth) * kPixmapHeight);
    for (int y = 0; y < kPixmapHeight; ++y) {
        for (int x = 0; x < kPixmapWidth; ++x) {
            pixels[static_cast<size_t>(y) * kPixmapWidth + x] =
                static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool InInstance(int x, int y) {
    return x >= kInstanceX && x < kInstanceX + static_cast<int>(kInstanceWidth) &&
           y >= kInstanceY && y < kInstanceY + static_cast<int>(kInstanceHeight);
}

// The pixels of the sky, the instance's upper half above the timeline, that rose by a lit star.
int32_t LitSkyPixels(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) {
    int32_t lit = 0;
    for (int y = kInstanceY; y < kInstanceY + static_cast<int>(kInstanceHeight) / 2; ++y) {
        for (int x = kInstanceX; x < kInstanceX + static_cast<int>(kInstanceWidth); ++x) {
            const size_t at = static_cast<size_t>(y) * kPixmapWidth + x;
            for (int shift = 0; shift < 24; shift += 8) {
                const int rise = static_cast<int>((after[at] >> shift) & 0xFF) -
                                 static_cast<int>((before[at] >> shift) & 0xFF);
                if (rise >= kLitRise) {
                    ++lit;
                    break;
                }
            }
        }
    }
    return lit;
}

std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The page opens the show, plays it for two seconds of its time, and the browser paints it.
void PlayTheDemo(const NPPluginFuncs& plugin, NPP npp, NPObject* object, PaintSurface& drawable,
                 const fs::path& data) {
    Page page(object);
    const std::string show = FileText(data / "shows" / "Demo.zes");
    Require(!show.empty(), "the demo show cannot be read from " + data.string());
    Result request;
    page.call("addOpenShowRequest", {TextArgument(show), IntArgument(kOpenAsShow)}, &request);
    const int32_t id = request.integer();
    const bool ready = RunLoopUntil(kOpenWaitSeconds, [&] {
        Result answer;
        page.call("openShowRequestReady", {IntArgument(id)}, &answer);
        return answer.truth();
    });
    Require(ready, "the open request is not ready after the browser's loop ran");
    Result opened;
    page.call("completeOpenShowRequest", {IntArgument(id)}, &opened);
    const int32_t showId = opened.integer();
    Require(showId >= 0, "the show did not open");
    Result ignored;
    page.call("setActiveShow", {IntArgument(showId)}, &ignored);
    const std::vector<uint32_t> before = PaintAndRead(plugin, npp, drawable);

    Result start;
    page.call("playheadTimelineFraction", {IntArgument(showId)}, &start);
    page.call("setActiveShowPlaying", {IntArgument(1)}, &ignored);
    const gint64 end =
        g_get_monotonic_time() + static_cast<gint64>(kPlayedSeconds * G_USEC_PER_SEC);
    RunLoopUntil(kPlayWaitSeconds, [&] { return g_get_monotonic_time() >= end; });
    Result playhead;
    page.call("playheadTimelineFraction", {IntArgument(showId)}, &playhead);
    Require(playhead.number() > start.number(), "the playhead did not move");
    const std::vector<uint32_t> after = PaintAndRead(plugin, npp, drawable);
    Require(LitSkyPixels(before, after) > 0, "no star lights the sky after two seconds");
    for (int y = 0; y < kPixmapHeight; ++y) {
        for (int x = 0; x < kPixmapWidth; ++x) {
            Require(InInstance(x, y) || after[static_cast<size_t>(y) * kPixmapWidth + x] == 0,
                    "the paint reached outside the instance");
        }
    }
    Require(browser.timerTicks > 0, "the browser's timer never ticked");
    Require(!browser.pageEvents.empty(), "the page received no pluginEvent");
    page.call("log", {TextArgument(std::string(kLongLogText, 'L'))}, &ignored);
}

// One instance, from its making to its end, on the display.
void RunInstance(const NPPluginFuncs& plugin, Display* display, const fs::path& data) {
    PaintSurface drawable = MakeSurface(display);
    NPP_t npp{};
    char mimeType[] = "application/x-vnd-vlst-player";
    Require(plugin.newp(mimeType, &npp, 1, 0, nullptr, nullptr, nullptr) == NPERR_NO_ERROR,
            "the instance was not made");
    Require(LiveTimers() == 1, "the instance asked the browser for no timer");
    NPWindow window{};
    window.window = reinterpret_cast<void*>(drawable.pixmap);
    window.x = kInstanceX;
    window.y = kInstanceY;
    window.width = kInstanceWidth;
    window.height = kInstanceHeight;
    window.clipRect = {0, 0, static_cast<uint16_t>(kInstanceHeight),
                       static_cast<uint16_t>(kInstanceWidth)};
    window.ws_info = &drawable.callback;
    window.type = NPWindowTypeDrawable;
    NPObject* object = nullptr;
    std::string failure;
    try {
        Require(plugin.setwindow(&npp, &window) == NPERR_NO_ERROR, "the window was refused");
        Require(plugin.getvalue(&npp, NPPVpluginScriptableNPObject, &object) == NPERR_NO_ERROR &&
                    object != nullptr,
                "the instance gives no scriptable object");
        PlayTheDemo(plugin, &npp, object, drawable, data);
    } catch (const Failed& failed) {
        failure = failed.what();
    }
    Require(plugin.destroy(&npp, nullptr) == NPERR_NO_ERROR, "the instance was not destroyed");
    ReleaseObject(object);
    XFreePixmap(display, drawable.pixmap);
    Require(failure.empty(), failure);
    Require(LiveTimers() == 0, "the instance left a timer of the browser's running");
}

// A data directory of the run's own: links to the given one's folders, and a log folder.
fs::path LinkedDataDirectory(const fs::path& data) {
    std::string pattern = (fs::temp_directory_path() / "plugin-load-test-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "no data directory of its own can be made");
    const fs::path folder(pattern);
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        if (entry.path().filename() != "log") {
            fs::create_symlink(fs::absolute(entry.path()), folder / entry.path().filename());
        }
    }
    return folder;
}

// Standard output goes to a file for as long as the object lives, so that what the plug-in
// writes there is seen.
class CapturedOutput {
public:
    CapturedOutput() : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        FILE* file = std::tmpfile();
        Require(saved_ >= 0 && file != nullptr, "standard output cannot be captured");
        file_ = file;
        dup2(fileno(file_), STDOUT_FILENO);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    ~CapturedOutput() { restore(); }
    // Standard output back; the bytes written meanwhile.
    long restore() {
        if (file_ == nullptr) return written_;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        struct stat status {};
        written_ = fstat(fileno(file_), &status) == 0 ? static_cast<long>(status.st_size) : -1;
        std::fclose(file_);
        file_ = nullptr;
        return written_;
    }

private:
    int saved_;
    FILE* file_ = nullptr;
    long written_ = 0;
};

void Check(void* library, const fs::path& data, const fs::path& folder) {
    Display* display = XOpenDisplay(nullptr);
    Require(display != nullptr, "no X display (run it under xvfb-run)");
    browser.elementClass.structVersion = kNpClassStructVersion;
    browser.element._class = &browser.elementClass;
    std::string failure;
    long written = 0;
    {
        CapturedOutput output;
        try {
            const Entries entries = CheckEntries(library);
            NPNetscapeFuncs table = BrowserTable();
            const NPPluginFuncs plugin = Initialized(entries, &table);
            RunInstance(plugin, display, data);
            Require(entries.shutdown() == NPERR_NO_ERROR, "NP_Shutdown failed");
        } catch (const Failed& failed) {
            failure = failed.what();
        }
        written = output.restore();
    }
    XCloseDisplay(display);
    Require(failure.empty(), failure);
    Require(written == 0, "the plug-in wrote " + std::to_string(written) +
                              " bytes to the browser's standard output");
    std::string log;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "log")) {
        log += FileText(entry.path());
    }
    Require(log.find("NP_Initialize complete") != std::string::npos &&
                log.find(std::string(256, 'L')) != std::string::npos,
            "the plug-in's log file does not hold what it logged");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: plugin-load-test PATH-TO-libVLSTPlugin.so DATA-DIRECTORY\n");
        return 1;
    }
    const fs::path data = argv[2];
    if (!fs::is_directory(data / "shows")) {
        std::fprintf(stderr, "plugin-load-test: %s is no data directory\n", argv[2]);
        return 1;
    }
    // The run needs no sound card, whose library would tell standard error of its absence.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int status = 0;
    fs::path folder;
    try {
        folder = LinkedDataDirectory(data);
        setenv("FIREWORKS_DATA_DIR", folder.c_str(), 1);
        void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
        // dlerror clears the reason as it gives it.
        const char* reason = dlerror();
        Require(library != nullptr, reason != nullptr ? reason : "dlopen failed");
        // The library stays loaded to the end: what the system keeps for the whole process (the
        // default symbol table) is the process's, and unloading would strand it.
        Check(library, data, folder);
    } catch (const Failed& failed) {
        std::fprintf(stderr, "plugin-load-test: %s\n", failed.what().c_str());
        status = 1;
    } catch (const fs::filesystem_error& error) {
        std::fprintf(stderr, "plugin-load-test: %s\n", error.what());
        status = 1;
    }
    std::error_code error;
    if (!folder.empty()) fs::remove_all(folder, error);
    if (status == 0) {
        std::printf("plugin-load-test: %s loads, plays the demo in an X pixmap and paints it\n",
                    argv[1]);
    }
    return status;
}
