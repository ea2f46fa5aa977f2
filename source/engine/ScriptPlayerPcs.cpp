// ScriptPlayer: rewriting the pcs trees of sob instances as a show is read and written: the id
// links between parents and children as written references, seeds drawn anew, and the lookups
// of launch groups and launch-position lists.
#include <cstdint>
#include <unordered_map>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayer.h"
#include "maths/Vec3.h"
#include "values/AttributeList.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// What a written show calls each link.
struct LinkKeys {
    Symbol* ids;
    Symbol* parent;
};

LinkKeys IdKeys() {
    return {symChildSobInstanceIdList, symParentSobInstanceId};
}

LinkKeys RefKeys() {
    return {symChildSobInstanceRefList, symParentSobInstanceRef};
}

// Ids and references are moved by offsets the text chooses, so sums wrap as 32-bit ids do
// instead of overflowing; a moved reference that leads nowhere is then simply not found.
int32_t WrappingSum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Every binding of the pcs under one of the from keys gets the matching to key, and each number
// of its values the rewrite's result.
template <class Rewrite>
void RenameLinks(Uval* pcs, const LinkKeys& from, const LinkKeys& to, Rewrite rewrite) {
    for (Uval* element = pcs; element != nullptr; element = element->cdr()) {
        Uval* head = element->isList() ? element->listValue() : nullptr;
        if (head == nullptr || !head->isSymbol()) continue;
        Symbol* key = head->symbolValue();
        if (key != from.ids && key != from.parent) continue;
        Uval* values = head->cdr();
        *head = Uval::initSymbol(key == from.ids ? to.ids : to.parent);
        head->setNext(values);
        for (Uval* value = values; value != nullptr; value = value->cdr()) {
            if (value->hasIntValue()) value->setIntPayload(rewrite(value->intValue()));
        }
    }
}

// The (id position) entry with the id, or null.
const Uval* EntryWithId(const Uval* list, int32_t id) {
    for (const Uval* entry = list; entry != nullptr; entry = entry->cdr()) {
        const Uval* first = entry->isList() ? entry->listValue() : nullptr;
        if (first != nullptr && first->hasIntValue() && first->intValue() == id &&
            first->cdr() != nullptr && first->cdr()->isTriple()) {
            return first;
        }
    }
    return nullptr;
}

}  // namespace

void ScriptPlayer::idListsToRefLists(Uval* pcs, int32_t offset) {
    RenameLinks(pcs, IdKeys(), RefKeys(), [offset](int32_t id) { return WrappingSum(id, offset); });
}

void ScriptPlayer::refListsToIdLists(Uval* pcs, int32_t offset) {
    RenameLinks(pcs, RefKeys(), IdKeys(),
                [offset](int32_t ref) { return WrappingSum(ref, offset); });
}

void ScriptPlayer::idListsToIndices(Uval* pcs, const int32_t* ids, int32_t count) {
    RenameLinks(pcs, IdKeys(), RefKeys(),
                [ids, count](int32_t id) { return indexOfKey(id, ids, count); });
}

void ScriptPlayer::launchesIdListsToIndices(Uval* tree, const int32_t* ids, int32_t count) {
    Uval* launches = tree != nullptr ? tree->findAttributeBinding(symLaunches) : nullptr;
    if (launches == nullptr) return;
    // A whole show has thousands of links: each is looked up in one table, as indexOfKey would
    // find it (the first index of an id; 0 when it is not written).
    std::unordered_map<int32_t, int32_t> indices;
    for (int32_t i = 0; ids != nullptr && i < count; ++i) indices.emplace(ids[i], i);
    const auto indexOf = [&indices](int32_t id) {
        const auto found = indices.find(id);
        return found != indices.end() ? found->second : 0;
    };
    for (Uval* group = launches->cdr(); group != nullptr; group = group->cdr()) {
        Uval* time = group->isList() ? group->listValue() : nullptr;
        if (time == nullptr) continue;
        for (Uval* item = time->cdr(); item != nullptr; item = item->cdr()) {
            if (item->isList()) RenameLinks(item->listValue(), IdKeys(), RefKeys(), indexOf);
        }
    }
}

void ScriptPlayer::addToInts(Uval* chain, int32_t offset) {
    for (Uval* cell = chain; cell != nullptr; cell = cell->cdr()) {
        if (cell->hasIntValue()) cell->setIntPayload(WrappingSum(cell->intValue(), offset));
    }
}

int32_t ScriptPlayer::indexOfKey(int32_t key, const int32_t* keys, int32_t count) {
    for (int32_t i = 0; keys != nullptr && i < count; ++i) {
        if (keys[i] == key) return i;
    }
    return 0;
}

Uval* ScriptPlayer::nthLaunchId(Uval* launches, int32_t n) {
    int32_t seen = 0;
    for (Uval* entry = launches; entry != nullptr; entry = entry->cdr()) {
        if (!entry->isList()) return nullptr;
        for (Uval* id = entry->listValue(); id != nullptr; id = id->cdr()) {
            if (!id->hasIntValue()) return nullptr;
            if (seen++ == n) return id;
        }
    }
    return nullptr;
}

void ScriptPlayer::randomizeSeed(Uval* pcs, bool keepLowBits) {
    Uval* seed = pcs != nullptr ? pcs->findAttributeBinding(symRandomSeed) : nullptr;
    if (seed == nullptr || seed->cdr() == nullptr || !seed->cdr()->hasIntValue()) return;
    seed->cdr()->setIntPayload(newRandomSeed(keepLowBits));
}

Result ScriptPlayer::launchPositionById(const Uval* list, int32_t id, Vec3* position) {
    const Uval* entry = EntryWithId(list, id);
    if (entry == nullptr || position == nullptr) return 1;
    *position = entry->cdr()->vec3Value();
    return Ok;
}

Result ScriptPlayer::launchPositionOfEntry(const Uval* list, int32_t index, Vec3* position) {
    if (list == nullptr || index < 0 || position == nullptr) return 1;
    const Uval* entry = list;
    for (int32_t i = 0; entry != nullptr && i < index; ++i) entry = entry->cdr();
    const Uval* first = entry != nullptr && entry->isList() ? entry->listValue() : nullptr;
    if (first == nullptr || !first->hasIntValue() || first->cdr() == nullptr ||
        !first->cdr()->isTriple()) {
        return 1;
    }
    *position = first->cdr()->vec3Value();
    return Ok;
}

Result ScriptPlayer::launchPositionMatching(const Uval* list, const Vec3& position, int32_t* id) {
    for (const Uval* entry = list; entry != nullptr; entry = entry->cdr()) {
        const Uval* first = entry->isList() ? entry->listValue() : nullptr;
        if (first == nullptr || !first->hasIntValue() || first->cdr() == nullptr ||
            !first->cdr()->isTriple()) {
            continue;
        }
        const Vec3 p = first->cdr()->vec3Value();
        if (p.x == position.x && p.y == position.y && p.z == position.z) {
            if (id != nullptr) *id = first->intValue();
            return Ok;
        }
    }
    return 1;
}

const wchar_t* ScriptPlayer::textOrNotAvailable(const wchar_t* text) {
    if (text == nullptr || text[0] != 0) return text;
    return L"0.0 N/A";
}

int32_t ScriptPlayer::filterKindForWrite(int32_t flag) {
    return flag == 1 ? ScriptFilterSelected : ScriptFilterAll;
}
