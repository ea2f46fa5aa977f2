// GlobalObjects: the start-up order of the process-wide objects.
#include "GlobalObjects.h"

#include "app/AppTimeConstants.h"
#include "app/FireworksApp.h"
#include "app/LocalDefinitionServiceFactory.h"
#include "controls/TimelineColours.h"
#include "definitions/DefinitionsStartUp.h"
#include "definitions/ShellDefSobSimulation.h"
#include "engine/EngineCounters.h"
#include "engine/FireWindow.h"
#include "plugin/FakeBrowser.h"
#include "plugin/PluginGlobals.h"
#include "plugin/PluginSeams.h"
#include "rendering/RenderingStartUp.h"
#include "simulation/BreakPatterns.h"
#include "simulation/BuiltinTrailDefs.h"
#include "simulation/ShellDefFactory.h"
#include "simulation/TrailDefFactory.h"
#include "values/UvalNaryCombiners.h"
#include "values/WellKnownSymbols.h"

namespace {

bool globalObjectsBuilt = false;

}  // namespace

void ConstructGlobalObjects(SuiteRunner suiteRunner) {
    if (globalObjectsBuilt) return;
    globalObjectsBuilt = true;
    InternWellKnownSymbols(WellKnownSymbolGroup::First);
    // The plug-in's offscreen buffer (empty) and its window's size (0 by 0).
    StartUpPlugin();
    // The objects that stand between the groups intern nothing. The shared nil cell and the
    // random generators need no step here: the generators are constant-initialised and the nil
    // cell only counts itself in a counter that is.
    InternWellKnownSymbols(WellKnownSymbolGroup::Second);
    NewGlobalCombiners();
    // The application's limits of show time.
    StartUpAppTimeConstants();
    InternWellKnownSymbols(WellKnownSymbolGroup::Last);
    // The timeline's colours follow the last symbols.
    StartUpTimelineColours();
    // The star-shape cache and the star renderers' kernels, then the definitions' buffers.
    StartUpRendering();
    StartUpDefinitions();
    // The layer kernels of trail definitions, built with the process-wide factory.
    StartUpTrailDefFactory();
    // The shell-def factory, the show engine's counters, then the break patterns' instances.
    StartUpShellDefFactory();
    StartUpEngineCounters();
    // The call log of the self-tests' fake browser.
    StartUpFakeBrowser();
    StartUpBreakPatterns();
    // Sob instances take their shell defs from the factory and fly their markers from here on.
    StartUpSobSimulation();
    // The engine makes its definition services through the application's factory.
    StartUpDefinitionServices();
    // The page's runTestSuite reaches the suite, which sits above the plug-in, through its seam.
    SetTestSuiteRunner(suiteRunner);
    // So does the engine's debug key 1.
    SetDebugTestSuiteRunner(suiteRunner);
}

void DestroyGlobalObjects() {
    if (!globalObjectsBuilt) return;
    globalObjectsBuilt = false;
    SetTestSuiteRunner(nullptr);
    SetDebugTestSuiteRunner(nullptr);
    // The icon application made on first use holds an engine, shows and definitions.
    ReleaseIconFireworksApp();
    ShutDownDefinitionServices();
    ShutDownSobSimulation();
    // Shell defs hold trail defs, so they go first.
    ShutDownBreakPatterns();
    ShutDownFakeBrowser();
    ReleaseDefaultShellDefs();
    ShutDownShellDefFactory();
    ReleaseBuiltinTrailDefs();
    ShutDownTrailDefFactory();
    ShutDownDefinitions();
    ShutDownRendering();
    DeleteGlobalCombiners();
    ShutDownPlugin();
}
