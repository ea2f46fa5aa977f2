// GlobalObjects: the one start-up function that builds the process-wide objects every subsystem
// shares (the well-known symbols, the expression language's combiners, ...) in their fixed order,
// and its twin that releases them. Every program calls the first before anything else and the
// second at exit; building them in static initialisers of several files would leave their order
// to the linker.
#pragma once

// What runs the self-test suite for the page's runTestSuite and the engine's debug key 1; true
// when every test passed.
using SuiteRunner = bool (*)(bool numberZeroOnly);

// Builds the objects in start-up order; a second call does nothing. The programs that carry the
// suite give its runner; one that carries none gives null, and those two then run no test.
void ConstructGlobalObjects(SuiteRunner suiteRunner);
// Releases what the start-up built, in the reverse order; the well-known symbols stay, as their
// table lives as long as the process. Construct may be called again afterwards.
void DestroyGlobalObjects();
