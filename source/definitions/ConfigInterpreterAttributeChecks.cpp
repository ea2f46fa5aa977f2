// ConfigInterpreter: the checks every attribute list of a definition passes before its values
// are read: no duplicate or unexpected attributes, and indexed sections whose entries are each
// present once and below their count.
#include <string>
#include <vector>

#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionChecks.h"
#include "definitions/FireworkDefKeywords.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// Fixed texts for attribute errors. checkAttributeList reports the first two, indexedAttribute the
// others, each through setError, which latches just the first error.
constexpr wchar_t kDuplicateAttribute[] = L"Duplicate attribute.\n";
constexpr wchar_t kUnexpectedAttribute[] = L"Unexpected attribute.\n";
constexpr wchar_t kInvalidRange[] = L"Invalid range for indexed attribute.\n";
constexpr wchar_t kIndexMissing[] =
    L"Indexed attribute must specify index, e.g., (trailDef 0 (...)).\n";
constexpr wchar_t kIndexOutOfRange[] =
    L"Index must be in the range 0 to max - 1.  See manual for range.\n";
constexpr wchar_t kIndexRepeated[] = L"Indexed attribute must be specified only once.\n";

// Compares symbols by address, not by name, so it relies on equal names sharing one Symbol.
bool Contains(const std::vector<const Symbol*>& seen, const Symbol* key) {
    for (const Symbol* s : seen) {
        if (s == key) return true;
    }
    return false;
}

// The messages that name a key are composed here, never in a buffer of fixed size; the record
// keeps its own bounded copy.
std::wstring MissingAttributeMessage(const Symbol* countKey) {
    return std::wstring(L"Missing attribute: ") + countKey->name + L".\n";
}

// For a key named trailDef and index 2 the text reads "Missing specification for trailDef #2."
std::wstring MissingIndexedEntryMessage(const Symbol* key, uint32_t index) {
    return std::wstring(L"Missing specification for ") + key->name + L" #" +
           std::to_wstring(index) + L".\n";
}

}  // namespace

// Walks the list once and stops at the first bad key. A key in allowed, like print and include,
// may appear once; a key found just in allowedSub may repeat, since indexed sections have several
// entries. The result comes from hasError_, so an error latched before the call also gives 1.
Result ConfigInterpreter::checkAttributeList(const Uval* list, const Uval* allowed,
                                             const Uval* allowedSub, const Uval* root) {
    std::vector<const Symbol*>& seen = seenKeys_;
    seen.clear();
    const SymbolSet* allowedSet = FireworkDefKeywordSet(allowed);
    const SymbolSet* allowedSubSet = FireworkDefKeywordSet(allowedSub);
    for (const Uval* element = list; element != nullptr; element = element->cdr()) {
        const Uval* head = element->isList() ? element->listValue() : nullptr;
        // Elements that are no list, or whose list doesn't start with a symbol, are passed over
        // without an error.
        if (head == nullptr || !head->isSymbol()) continue;
        Symbol* key = head->symbolValue();
        if (IsPrintOrIncludeSymbol(key) || IsSymbolInListOrSet(allowed, allowedSet, key)) {
            if (Contains(seen, key)) {
                setError(head, root, kDuplicateAttribute);
                break;
            }
            seen.push_back(key);
        } else if (IsSymbolInListOrSet(allowedSub, allowedSubSet, key)) {
            if (!Contains(seen, key)) seen.push_back(key);
        } else {
            setError(head, root, kUnexpectedAttribute);
            break;
        }
    }
    return hasError_ ? 1 : Ok;
}

// Works in three passes: read and bound the count, check each entry with the key, then look for
// gaps. The later section readers rely on this to find every entry from 0 to count - 1.
Result ConfigInterpreter::indexedAttribute(const Uval* section, uint32_t min, Symbol* key,
                                           Symbol* countKey, uint32_t* count, uint32_t max,
                                           const Uval* allowed, const Uval* allowedSub) {
    // A count out of range is never stored: the readers index their blocks with it.
    *count = 0;
    uint32_t given = 0;
    const Uval* countBinding =
        section != nullptr ? section->findAttributeBindingList(countKey) : nullptr;
    if (countBinding != nullptr) {
        const Uval* value = countBinding->listValue()->cdr();
        if (value != nullptr && value->hasIntValue()) {
            // A negative count wraps to a huge unsigned number, so -1 becomes 4294967295 and fails
            // the test against max. A count that is no number stays 0.
            given = static_cast<uint32_t>(value->intValue());
        }
    }
    // An absent count is an error only when min is above 0; with min 0 it means an empty section.
    if (given < min || given > max) {
        if (countBinding != nullptr) {
            setError(countBinding, section, kInvalidRange);
        } else {
            setError(section, section, MissingAttributeMessage(countKey).c_str());
        }
        return 1;
    }
    *count = given;
    // Sized by max, which bounds the count, so an index below the count always fits.
    std::vector<bool> seen(max, false);
    for (const Uval* entry = section; entry != nullptr; entry = entry->cdr()) {
        if (ListHeadSymbol(entry) != key) continue;
        const Uval* indexNode = entry->listValue()->cdr();
        if (indexNode == nullptr || !indexNode->hasIntValue()) {
            setError(entry, section, kIndexMissing);
            return 1;
        }
        // The cast lets one comparison reject negative indexes along with those too large.
        const auto index = static_cast<uint32_t>(indexNode->intValue());
        if (index >= *count) {
            setError(entry, section, kIndexOutOfRange);
            return 1;
        }
        if (seen[index]) {
            setError(entry, section, kIndexRepeated);
            return 1;
        }
        seen[index] = true;
        // The attributes start after the index. The section stays the printed root, so the error's
        // line is counted in the whole section.
        if (checkAttributeList(indexNode->cdr(), allowed, allowedSub, section) != Ok) return 1;
    }
    for (uint32_t i = 0; i < *count; ++i) {
        if (seen[i]) continue;
        // The error points at the place where the entry should follow. With count 3 and entries 0
        // and 2, index 1 is missing and entry 0 is marked. For index 0 the count itself is marked;
        // it exists, because a count above 0 came from it.
        const Uval* at =
            i == 0 ? countBinding
                   : section->findIndexedAttributeBindingList(key, static_cast<int32_t>(i - 1));
        setError(at, section, MissingIndexedEntryMessage(key, i).c_str());
        return 1;
    }
    return Ok;
}

// Fills only the count; the blocks in shellDefs_ are read by readShellDef, which readSections runs
// last.
Result ConfigInterpreter::readShellDefList(const Uval* evaluatedChain) {
    return indexedAttribute(evaluatedChain, 0, symShellDef, symNumShellDefs, &numShellDefs_,
                            ConfigShellDefsMax,
                            FireworkDefKeywords(FireworkDefList::shellDefAttributeList),
                            FireworkDefKeywords(FireworkDefList::shellDefSubsectionList));
}
