// DefinitionChecks: the small tests that the section readers of a firework definition share.
#pragma once

#include <cstdint>

#include "maths/Vec3.h"

class Uval;
struct Symbol;

// print and include may stand in any attribute list.
bool IsPrintOrIncludeSymbol(const Symbol* symbol);
// Each component in 0..255.
bool IsColorTripleInRange(int32_t r, int32_t g, int32_t b);
// |x|, |y| and |z| each at most 100 metres per step.
bool IsLaunchVelocityInRange(const Vec3& v);
// A custom break pattern: only '0'..'3' and '.', in a square grid of one (s x s characters) or
// two (2 x s x s) characters per cell; false for null.
bool IsCustomPatternString(const wchar_t* text);
// The vector normalised, or straight up when it is shorter than 1e-6.
Vec3 NormalizedOrUp(Vec3 v);
// The head symbol of a non-empty list, else null.
Symbol* ListHeadSymbol(const Uval* node);
// True when some element of the chain itself (not of nested lists) is a list headed by the label.
bool ChainHasListHeadedBy(const Uval* chain, const Symbol* label);
// True when the definition's top level defines the label; :pathCustomizedByUser and
// :maxVisibleSteps count as defined by every definition.
bool IsAttributeOfFireworkDef(const Uval* definitionChain, const Symbol* label);
