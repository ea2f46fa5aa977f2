// DefinitionsStartUp: the process-wide objects of the firework-definition code, built in their
// fixed place by the program's start-up and released by its twin at exit.
#pragma once

class GrowBuffer;

// The context buffers of definition errors and of label-evaluation errors. Building twice
// changes nothing.
void StartUpDefinitions();
void ShutDownDefinitions();

// The printed definition around the most recent first error of any configured record.
GrowBuffer& DefinitionErrorContext();
// The printed tree around the most recent error of any label evaluator.
GrowBuffer& LabelErrorContext();
