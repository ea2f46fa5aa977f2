// FireWindow as a developer's console: the frame-timing log, the debug keys of the engine's
// window and the log of a show's definitions.
#include "definitions/Script.h"
#include "engine/FireWindow.h"
#include "engine/ScriptPlayer.h"
#include "platform/TimingLog.h"
#include "platform/UiEvent.h"
#include "platform/WindowApi.h"
#include "platform/WindowInternalApi.h"
#include "rendering/PixmapWindow.h"
#include "rendering/StarRenditionViews.h"
#include "values/Log.h"

namespace {

// The self-test suite sits above the engine; the programs' start-up hands its runner in.
DebugTestSuiteRunner gDebugTestSuiteRunner = nullptr;

// Debug modes: 1 logs a mark per idle tick while the show plays, 2 sits idle.
constexpr int32_t kDebugModeRunning = 1;
constexpr int32_t kDebugModeIdle = 2;

void ShowInWindow(const Pixmap& pixmap) {
    ShowPixmapWindow(pixmap);
}

}  // namespace

void SetDebugTestSuiteRunner(DebugTestSuiteRunner runner) {
    gDebugTestSuiteRunner = runner;
}

DebugTestSuiteRunner InstalledDebugTestSuiteRunner() {
    return gDebugTestSuiteRunner;
}

Result FireWindow::beginFrameTiming(Symbol* name, int32_t colour) {
    return timingLog_ != nullptr ? timingLog_->beginFrame(name, colour) : 1;
}

Result FireWindow::endFrameTiming() {
    return timingLog_ != nullptr ? timingLog_->endFrame() : 1;
}

Result FireWindow::setFrameLoggingOn(bool on) {
    return timingLog_ != nullptr ? timingLog_->setPaused(on) : 1;
}

void FireWindow::logFireworkDefs(ShowId showId) {
    if (ScriptPlayer* player = showRecordById(showId)) player->script()->printSobDefs();
}

void FireWindow::setDebugMode(int32_t mode) {
    debugMode_ = mode;
    if (activeShow_ != nullptr) activeShow_->setDebugMode(mode);
}

void FireWindow::onDebugKey(const UiEvent& event) {
    if (!initialized_) return;
    if (event.kind == UiEventSizeMoveLeft || event.kind == UiEventMaximized ||
        event.kind == UiEventRestored) {
        WindowApi* window = event.window != nullptr ? event.window->windowApi() : nullptr;
        if (window != nullptr) setViewSize(window->clientSize());
        return;
    }
    if (event.kind != UiEventCharacter || activeShow_ == nullptr) return;
    switch (event.character) {
        case L'0':
            LogWcs(
                L"\nSitting idle.  With main Fireworks window selected, press 1-7 to do "
                L"something.\n");
            activeShow_->setUpdateMode(ScriptPlayerStop);
            setDebugMode(kDebugModeIdle);
            break;
        case L'1':
            if (gDebugTestSuiteRunner == nullptr) {
                LogWcs(L"\nThis program cannot run the unit tests.\n");
                break;
            }
            LogWcs(L"\nRunning unit tests.\n");
            gDebugTestSuiteRunner(false);
            LogWcs(L"Done.\n\n");
            break;
        case L'3':
            LogWcs(L"Rendering renditions.\n");
            RunStarRenditionDemo(ShowInWindow);
            LogWcs(L"Done.\n\n");
            break;
        case L'4':
            LogWcs(L"\nRendering stars.\n");
            RunStarRendererDemo(ShowInWindow);
            LogWcs(L"Done.\n\n");
            break;
        case L'7':
            LogWcs(L"\nRunning script test sequence.  Press 0 to stop.\n");
            activeShow_->setUpdateMode(ScriptPlayerPlay);
            activeShow_->setTime(0);
            setDebugMode(kDebugModeRunning);
            break;
        case L'D':
        case L'd':
            detailedPerformanceLog_ = !detailedPerformanceLog_;
            LogWcs(L"\nLog detailed performance measurements: ");
            LogWcs(detailedPerformanceLog_ ? L"on.\n" : L"off.\n");
            break;
        case L'E':
        case L'e':
            activeShow_->showSnapshotWindow();
            break;
        case L'P':
        case L'p':
            if (activeShow_->updateMode() == ScriptPlayerPlay) {
                activeShow_->setUpdateMode(ScriptPlayerPause);
                setDebugMode(kDebugModeIdle);
                LogWcs(L"\nPress 'P' to resume.\n");
            } else if (activeShow_->updateMode() == ScriptPlayerPause) {
                setDebugMode(kDebugModeRunning);
                activeShow_->setUpdateMode(ScriptPlayerPlay);
            }
            break;
        default:
            break;
    }
}
