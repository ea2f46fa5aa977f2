// SobDefId: the number by which shows, config strings and the script's list of definitions name
// a firework definition.
#pragma once

#include <cstdint>

class Uval;

// The number of a (fireworkDef N ...) or (sobDef N ...) chain (its head symbol first), truncated;
// -1 for any other chain and for null.
int32_t SobDefIdFromPfd(const Uval* definitionChain);
