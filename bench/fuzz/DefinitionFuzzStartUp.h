// DefinitionFuzzStartUp: the start-up the definition targets share. They build only what the
// definitions' readers and the evaluator reach, in the process-wide start-up order, and leave out
// the rest (rendering, the simulation's factories) so that a target links no more than it runs.
#pragma once

#include "definitions/DefinitionsStartUp.h"
#include "definitions/FireworkDefKeywords.h"
#include "definitions/LabelEvaluator.h"
#include "values/UvalNaryCombiners.h"
#include "values/WellKnownSymbols.h"

// The well-known symbols, the combiners and the definitions' buffers, then the keyword lists
// and the evaluator's function names, which are otherwise built on first use: built here, they
// stand before any live count is compared.
inline void StartUpForDefinitionFuzzing() {
    InternWellKnownSymbols(WellKnownSymbolGroup::First);
    InternWellKnownSymbols(WellKnownSymbolGroup::Second);
    NewGlobalCombiners();
    InternWellKnownSymbols(WellKnownSymbolGroup::Last);
    StartUpDefinitions();
    InitFireworkDefKeywordLists();
    InitExpressionFunctionSymbols();
}
