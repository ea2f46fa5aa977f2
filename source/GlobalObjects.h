// GlobalObjects: the one start-up function that builds the process-wide objects every subsystem
// shares (the well-known symbols, the expression language's combiners, ...) in their fixed order,
// and its twin that releases them. Every program calls the first before anything else and the
// second at exit; building them in static initialisers of several files would leave their order
// to the linker.
#pragma once

// Builds the objects in start-up order; a second call does nothing.
void ConstructGlobalObjects();
// Releases what the start-up built, in the reverse order; the well-known symbols stay, as their
// table lives as long as the process. Construct may be called again afterwards.
void DestroyGlobalObjects();
