// RecipeCombinations: a recipe turns one firework definition into a family of products. Each
// combination variable is a table (labels row row ...) whose rows give one value per label and
// a name contribution; the products are the cross product of the rows of all variables, named
// by the concatenation of their rows' contributions. Every value is checked against the
// definition's variation parameters.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class Uval;
struct Symbol;

// The combinations of the variables: a chain of lists, each a name string followed by the
// (label value) bindings of its rows (a value () leaves its label at the default). 0 with the
// new chain (null when there is nothing to combine), or 1 after logging the first problem, with
// out untouched. section heads the definition's variationParameters.
Result ExpandRecipeCombinations(Uval** out, const Uval* variables, const Uval* section);
// One new combination: the contribution (followed by the name of the combination, when given)
// as its name, then copies of the bindings and of the combination's bindings.
Uval* AppendNameContribution(const Uval* bindings, const wchar_t* contribution,
                             const Uval* combination);
// One product entry (name category number version caliber variationText (bindings)) per
// combination, in their order; the :caliber binding is taken out of the bindings.
Uval* ProcessedRecipeEntries(const Uval* combinations, Symbol* category, int32_t definitionNumber,
                             int32_t definitionVersion);
