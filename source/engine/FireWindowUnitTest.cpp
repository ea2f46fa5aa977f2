// The stand-alone self-tests of the show engine on a hidden pixel window. A failed step ends the
// test with 1; the engine and the window are torn down all the same, and a show file the test
// wrote is put back as it was.
#include "engine/FireWindowUnitTest.h"

#include <string>

#include "definitions/BuiltInFireworkDefs.h"
#include "definitions/Pfd.h"
#include "definitions/SharedSimulationDefinitions.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/FireWindow.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "platform/PixelWindow.h"
#include "platform/PixelWindowApi.h"
#include "platform/WindowApi.h"
#include "simulation/ShellDefFactory.h"
#include "simulation/TrailDefFactory.h"
#include "values/Log.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalReader.h"

namespace {

constexpr int32_t kPathCapacity = 2000;
constexpr int32_t kBufferCapacity = 2000;
constexpr int32_t kTimelineHeight = 94;
constexpr int32_t kViewWidth = 512;
constexpr int32_t kViewHeight = 640;
constexpr int32_t kWindowX = 16;
constexpr int32_t kWindowY = 48;
constexpr int32_t kIdleTicks = 3;
constexpr int32_t kShowSteps = 2400;
constexpr Tu kPlayheadTu = 1800;
// An insertion at the playhead ends the show later by the playhead's time less six steps.
constexpr Tu kLaterEndTu = kPlayheadTu - 6 * StepTu;
constexpr wchar_t kBadShow[] = L"unitTest/TestShow1Bad.zes";
constexpr wchar_t kGoodShow[] = L"unitTest/TestShow2Good.zes";
constexpr wchar_t kLibraryDefinition[] =
    L"zeb/zeb000xxxxxx/zeb000000xxx/zeb000000000/zeb000000000-0001.txt";

void CrashPoint(const wchar_t* label) {
    LogWcs(L"CRASH POINT #");
    LogWcs(label);
    LogWcs(L"\n");
}

std::wstring DataPath(const wchar_t* name) {
    wchar_t path[kPathCapacity];
    if (JoinPath(path, kPathCapacity, DataDirectory(), name)) return {};
    return path;
}

// The file's bytes; empty when it cannot be read or holds none.
std::string FileBytes(const std::wstring& path) {
    char* bytes = nullptr;
    int32_t size = 0;
    if (path.empty() || LoadBinaryFile(&bytes, &size, path.c_str()) != Ok) return {};
    std::string result(bytes != nullptr ? bytes : "", bytes != nullptr ? size : 0);
    FreeCharBuffer(&bytes);
    return result;
}

// The shared definitions that only their factories hold are let go, each step after its line.
void ReleaseSharedDefinitionsLogged(const wchar_t* shells, const wchar_t* factoryShells,
                                    const wchar_t* trails) {
    CrashPoint(shells);
    ReleaseDefaultShellDefs();
    CrashPoint(factoryShells);
    if (ShellDefFactory::instance() != nullptr) ShellDefFactory::instance()->releaseUnused();
    CrashPoint(trails);
    if (TrailDefFactory::instance() != nullptr) TrailDefFactory::instance()->releaseUnused();
}

// The raw count of live value cells, less the two cells that each symbol interned since the
// counter was made holds: a show's texts are interned for the life of the process, which is no
// leak, while any other cell left behind is.
class RawCellCount {
public:
    RawCellCount()
        : cells_(Uval::numLiveNodes()), symbols_(SymbolTable::numSymbolsAllSymbolTables()) {}
    [[nodiscard]] bool unchanged() const {
        const int32_t newSymbols = SymbolTable::numSymbolsAllSymbolTables() - symbols_;
        return Uval::numLiveNodes() - kCellsPerSymbol * newSymbols == cells_;
    }

private:
    static constexpr int32_t kCellsPerSymbol = 2;
    int32_t cells_;
    int32_t symbols_;
};

// A started engine on a hidden pixel window, torn down when it goes: the client detached, the
// engine deleted, the window destroyed.
class EngineOnWindow {
public:
    EngineOnWindow() : window_(NewPixelWindow(false)) {
        if (window_ == nullptr) return;
        engine_ = new FireWindow();
        engine_->initEngine(window_, kViewWidth, kViewHeight, 1);
    }
    EngineOnWindow(const EngineOnWindow&) = delete;
    EngineOnWindow& operator=(const EngineOnWindow&) = delete;
    ~EngineOnWindow() {
        if (window_ != nullptr) window_->clearClient();
        delete engine_;
        if (window_ != nullptr) window_->windowApi()->destroy();
    }

    [[nodiscard]] bool made() const { return window_ != nullptr; }
    // The engine becomes the window's client; the window is placed and sized.
    void attach() {
        window_->setClient(engine_);
        window_->windowApi()->setPosition(kWindowX, kWindowY);
        window_->windowApi()->setClientSize(kViewWidth, kViewHeight);
    }
    [[nodiscard]] FireWindow& engine() const { return *engine_; }
    [[nodiscard]] PixelWindowApi& window() const { return *window_; }
    void idle() const {
        for (int32_t i = 0; i < kIdleTicks; ++i) engine_->onIdle();
    }

private:
    PixelWindowApi* window_ = nullptr;
    FireWindow* engine_ = nullptr;
};

// Puts the file's bytes back when it goes, unless the test kept what it wrote.
class FileRestorer {
public:
    explicit FileRestorer(std::wstring path) : path_(std::move(path)), bytes_(FileBytes(path_)) {}
    FileRestorer(const FileRestorer&) = delete;
    FileRestorer& operator=(const FileRestorer&) = delete;
    ~FileRestorer() {
        if (!keep_ && !bytes_.empty()) {
            SaveBinaryFile(bytes_.data(), static_cast<int32_t>(bytes_.size()), path_.c_str());
        }
    }
    void keep() { keep_ = true; }

private:
    std::wstring path_;
    std::string bytes_;
    bool keep_ = false;
};

// The progress lines logged around an open-show request; null ones are left out.
struct RequestLabels {
    const wchar_t* beforeRead;
    const wchar_t* afterRead;
    const wchar_t* afterRequest;
    const wchar_t* afterIdle;
    const wchar_t* afterIdleToo;
    const wchar_t* afterReady;
};

void CrashPointIf(const wchar_t* label) {
    if (label != nullptr) CrashPoint(label);
}

// An open-show request of the data file's bytes, ready after three idle ticks; its id, or 0
// when the file cannot be read or the request is refused or not ready.
RequestId RequestShow(const EngineOnWindow& setup, const wchar_t* name,
                      const RequestLabels& labels) {
    CrashPointIf(labels.beforeRead);
    const std::string bytes = FileBytes(DataPath(name));
    CrashPointIf(labels.afterRead);
    if (bytes.empty()) return RequestIdNull;
    FireWindow& engine = setup.engine();
    const RequestId rid =
        engine.addOpenShowRequest(bytes.data(), static_cast<int32_t>(bytes.size()), nullptr, 1);
    CrashPointIf(labels.afterRequest);
    if (rid == RequestIdNull) return RequestIdNull;
    setup.idle();
    CrashPointIf(labels.afterIdle);
    CrashPointIf(labels.afterIdleToo);
    if (!engine.openShowRequestReady(rid)) return RequestIdNull;
    CrashPointIf(labels.afterReady);
    return rid;
}

// The insert request's arguments that the tests share.
RequestId AddInsert(FireWindow& engine, int32_t sobDefId) {
    return engine.addInsertRequest(engine.activeShowId(), sobDefId, 0, nullptr, nullptr, 0, false,
                                   Vec3{}, 0.0f, true, kShowSteps, -1, true, false, 0, -1, 0.0f,
                                   L"");
}

// Inserts built-in fireworkDef 1 directly, with the customization text (none for null); the
// insertion's result. A refused insertion leaves the trees with the caller, which frees them.
Result InsertDirectly(FireWindow& engine, const wchar_t* customization) {
    Uval* pcs = NewTreeFromWcs(BuiltInFireworkDef1Text());
    Uval* variation = customization != nullptr ? NewTreeFromWcs(customization) : nullptr;
    const Vec3 launchPosition;
    FireWindowApi& api = engine;
    const Result result = api.insertSobInstance(engine.activeShowId(), pcs, 1, 1, 0, variation, 0,
                                                0, false, nullptr, &launchPosition, 0.0f, false,
                                                kShowSteps, -1, true, false, 0, -1, 0.0f, L"");
    if (result != Ok) {
        FreeUval(&pcs);
        FreeUval(&variation);
    }
    return result;
}

// A new show on an attached engine; false unless it is the one open show and active.
bool OpenNewShow(FireWindow& engine, int32_t* numPfds) {
    if (engine.numOpenShows() != 0) return false;
    engine.newShow(kTimelineHeight);
    *numPfds = Pfd::liveCount();
    return engine.numOpenShows() == 1 && engine.activeShowId() != ShowIdNull;
}

}  // namespace

Result FireWindowEngineApiUnitTest() {
    ReleaseSharedDefinitionsLogged(L"1", L"2", L"3");
    CrashPoint(L"4");
    const RawCellCount cells;
    FileRestorer goodShow(DataPath(kGoodShow));
    {
        EngineOnWindow setup;
        CrashPoint(L"5");
        if (!setup.made()) return 1;
        FireWindow& engine = setup.engine();
        setup.attach();
        CrashPoint(L"6");
        CrashPoint(L"7");
        if (engine.numOpenShows() != 0) return 1;
        engine.newShow(kTimelineHeight);
        if (engine.numOpenShows() != 1 || engine.activeShowId() == ShowIdNull) return 1;
        const ShowId first = engine.activeShowId();
        wchar_t buffer[kBufferCapacity];

        RequestId rid = RequestShow(setup, kBadShow, {L"8", L"9", L"10", L"11", nullptr, L"12"});
        if (rid == RequestIdNull) return 1;
        buffer[0] = 0;
        CrashPoint(L"13");
        ShowId result = engine.completeOpenShowRequest(rid, buffer, kBufferCapacity);
        CrashPoint(L"14");
        if (result != ShowIdNull || buffer[0] == 0 || engine.numOpenShows() != 1 ||
            engine.activeShowId() != first) {
            return 1;
        }

        CrashPoint(L"15");
        rid = RequestShow(setup, kGoodShow, {L"15", nullptr, L"16", L"17", nullptr, L"18"});
        if (rid == RequestIdNull) return 1;
        CrashPoint(L"19");
        if (engine.closeShow(engine.activeShowId()) != Ok) return 1;
        CrashPoint(L"20");
        buffer[0] = 0;
        const ShowId second = engine.completeOpenShowRequest(rid, buffer, kBufferCapacity);
        CrashPoint(L"21");
        if (second == ShowIdNull || engine.numOpenShows() != 1) return 1;

        rid = RequestShow(setup, kGoodShow, {nullptr, L"22", L"23", L"24", nullptr, L"25"});
        if (rid == RequestIdNull) return 1;
        const ShowId third = engine.completeOpenShowRequest(rid, buffer, kBufferCapacity);
        CrashPoint(L"26");
        if (third == ShowIdNull || third == second || engine.numOpenShows() != 2 ||
            engine.activeShowId() != third) {
            return 1;
        }
        CrashPoint(L"27");
        if (engine.setActiveShow(second) != Ok || engine.activeShowId() != second) return 1;
        CrashPoint(L"28");
        if (engine.closeShow(engine.activeShowId()) != Ok || engine.numOpenShows() != 1 ||
            engine.activeShowId() != third) {
            return 1;
        }
        CrashPoint(L"29");

        CrashPoint(L"30");
        const ShowId fresh = engine.newShow(kTimelineHeight);
        CrashPoint(L"30a");
        if (engine.activeShowId() != fresh || fresh == third || engine.numOpenShows() != 2) {
            return 1;
        }
        CrashPoint(L"30b");
        if (engine.closeShow(engine.activeShowId()) != Ok || engine.activeShowId() != third ||
            engine.numOpenShows() != 1) {
            return 1;
        }
        CrashPoint(L"30c");

        CrashPoint(L"31");
        char* serialized = nullptr;
        int32_t size = 0;
        if (engine.newSerializedShow(engine.activeShowId(), nullptr, &serialized, &size) != Ok ||
            serialized == nullptr || size == 0) {
            FreeCharBuffer(&serialized);
            return 1;
        }
        const std::string firstBytes(serialized, size);
        FreeCharBuffer(&serialized);
        CrashPoint(L"32");
        const std::wstring goodPath = DataPath(kGoodShow);
        if (SaveBinaryFile(firstBytes.data(), size, goodPath.c_str()) != Ok) return 1;
        CrashPoint(L"33");

        rid = RequestShow(setup, kGoodShow, {nullptr, L"34", L"35", L"36", L"37", L"38"});
        if (rid == RequestIdNull) return 1;
        CrashPoint(L"39");
        const ShowId fourth = engine.completeOpenShowRequest(rid, buffer, kBufferCapacity);
        CrashPoint(L"40");
        if (fourth == ShowIdNull || fourth == second || engine.numOpenShows() != 2 ||
            engine.activeShowId() != fourth) {
            return 1;
        }
        CrashPoint(L"41");
        if (engine.newSerializedShow(engine.activeShowId(), nullptr, &serialized, &size) != Ok ||
            serialized == nullptr) {
            return 1;
        }
        const std::string secondBytes(serialized, size);
        FreeCharBuffer(&serialized);
        CrashPoint(L"42");
        if (secondBytes != firstBytes) return 1;
        CrashPoint(L"43");
        CrashPoint(L"44");
        CrashPoint(L"45");
    }
    CrashPoint(L"46");
    ReleaseSharedDefinitionsLogged(L"47", L"48", L"49");
    CrashPoint(L"50");
    // The show wrote itself back as it reads: the file keeps the engine's form.
    goodShow.keep();
    return cells.unchanged() ? Ok : 1;
}

Result FireWindowEngineApiInsertUnitTest() {
    ReleaseSharedSimulationDefinitions();
    const int32_t numUvals = Uval::numUvals();
    const int32_t numSobInstances = SobInstance::liveCount();
    {
        EngineOnWindow setup;
        if (!setup.made()) return 1;
        setup.attach();
        FireWindow& engine = setup.engine();
        int32_t numPfds = 0;
        if (!OpenNewShow(engine, &numPfds) || engine.activeShowDuration() != 0) return 1;
        wchar_t buffer[kBufferCapacity];
        const ShowId show = engine.activeShowId();

        // An unknown definition completes with its message and adds nothing.
        RequestId rid = AddInsert(engine, -2);
        if (rid == RequestIdNull || engine.insertRequestReady(show, rid)) return 1;
        setup.idle();
        if (!engine.insertRequestReady(show, rid)) return 1;
        buffer[0] = 0;
        if (engine.completeInsertRequest(show, rid, buffer, kBufferCapacity) != 1 ||
            buffer[0] == 0 || SobInstance::liveCount() != numSobInstances ||
            Pfd::liveCount() != numPfds || engine.activeShowDuration() != 0) {
            return 1;
        }

        // Two inserts of one definition: an instance each, one definition.
        Tu duration = 0;
        for (int32_t inserted = 1; inserted <= 2; ++inserted) {
            rid = AddInsert(engine, 1);
            if (rid == RequestIdNull) return 1;
            setup.idle();
            if (!engine.insertRequestReady(show, rid)) return 1;
            buffer[0] = 0;
            if (engine.completeInsertRequest(show, rid, buffer, kBufferCapacity) == 1 ||
                buffer[0] != 0 || SobInstance::liveCount() != numSobInstances + inserted ||
                Pfd::liveCount() != numPfds + 1) {
                return 1;
            }
            if (inserted == 1) {
                duration = engine.activeShowDuration();
                if (duration == 0 || engine.activeShowPlayheadPosition(show) != 0 ||
                    engine.setActiveShowPlayheadPosition(show, kPlayheadTu) != Ok) {
                    return 1;
                }
            } else if (engine.activeShowDuration() != duration + kLaterEndTu) {
                return 1;
            }
        }
    }
    ReleaseSharedSimulationDefinitions();
    return Uval::numUvals() != numUvals ? 1 : Ok;
}

Result FireWindowEditingUnitTest() {
    ReleaseSharedSimulationDefinitions();
    const RawCellCount cells;
    const int32_t numSobInstances = SobInstance::liveCount();
    {
        EngineOnWindow setup;
        if (!setup.made()) return 1;
        setup.attach();
        FireWindow& engine = setup.engine();
        int32_t numPfds = 0;
        if (!OpenNewShow(engine, &numPfds)) return 1;
        (void)setup.window().windowApi()->clientSize();
        struct Insertion {
            const wchar_t* customization;
            Result result;
            int32_t instancesAfter;
        };
        static constexpr Insertion kInsertions[] = {
            {nullptr, Ok, 1},
            {nullptr, Ok, 2},
            {L"((:trailColor #(0x10 0x10 0x10)))", Ok, 3},
            {L"((:trailColor (+ true 1)))", 1, 3},
        };
        for (const Insertion& insertion : kInsertions) {
            if (InsertDirectly(engine, insertion.customization) != insertion.result ||
                SobInstance::liveCount() != numSobInstances + insertion.instancesAfter ||
                Pfd::liveCount() != numPfds + 1) {
                return 1;
            }
        }
    }
    ReleaseSharedSimulationDefinitions();
    return cells.unchanged() ? Ok : 1;
}

Result FireWindowUnitTest() {
    bool ok = true;
    const RawCellCount c0;
    {
        // Configuring the built-in default firework leaves nothing behind.
        EngineOnWindow setup;
        if (!setup.made()) return 1;
        if (!setup.engine().initialized()) return 1;
        setup.attach();
        const RawCellCount c1;
        UvalOwner definition(NewTreeFromWcs(BuiltInFireworkDef2Text()));
        ok = ok && setup.engine().configureInsertedFireworkDef(definition.chain, L"") == Ok;
        FreeUval(&definition.chain);
        ok = ok && c1.unchanged();
    }
    ok = ok && c0.unchanged();
    {
        // Built-in fireworkDef 1 and a definition file of the library become the default.
        EngineOnWindow setup;
        if (!setup.made()) return 1;
        setup.attach();
        UvalOwner definition(NewTreeFromWcs(BuiltInFireworkDef1Text()));
        ok = ok && setup.engine().configureInsertedFireworkDef(definition.chain, L"") == Ok;
        FreeUval(&definition.chain);
        ok =
            ok && setup.engine().insertFireworkFromFile(DataPath(kLibraryDefinition).c_str()) == Ok;
    }
    {
        // An engine that never ran is made and torn down.
        EngineOnWindow setup;
        if (!setup.made()) return 1;
    }
    return ok ? Ok : 1;
}
