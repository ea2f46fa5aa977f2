// ScriptPlayer: the hidden set and the filter that keeps hidden instances from launching.
#include <cwchar>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayer.h"
#include "values/IntHashTable.h"
#include "values/Uval.h"

namespace {

// The word of a chainInfo text that begins a chain component group.
constexpr wchar_t kGroupWord[] = L"chainComponentGroupId";

bool IsFieldChainCake(const SobInstance& instance) {
    return instance.sobDefId() == CakeSobDefId && instance.isFieldChain();
}

bool Contains(const IntHashTable& set, int32_t id) {
    Uval value;
    return set.get(id, &value) == Ok;
}

// Where the group word begins in the text, or null.
const wchar_t* GroupTextIn(const wchar_t* chainInfo) {
    return chainInfo != nullptr ? std::wcsstr(chainInfo, kGroupWord) : nullptr;
}

}  // namespace

Result ScriptPlayer::addToHiddenSet(int32_t id) {
    if (Contains(*hiddenSet_, id)) return 1;
    hiddenSet_->put(id, Uval::initBool(true));
    const SobInstance* instance = script_->sobInstanceById(id);
    if (instance == nullptr) return Ok;
    hideChainComponentGroup(*instance);
    ++hiddenSetChangeCount_;
    changed();
    return Ok;
}

void ScriptPlayer::hideChainComponentGroup(const SobInstance& instance) {
    if (instance.parentId() == -1) return;
    const wchar_t* group = GroupTextIn(instance.chainInfo());
    const wchar_t* close = group != nullptr ? std::wcschr(group, L')') : nullptr;
    if (close == nullptr) return;
    const SobInstance* parent = script_->sobInstanceById(instance.parentId());
    if (parent == nullptr || !IsFieldChainCake(*parent)) return;
    // Exactly the characters up to the parenthesis are compared, so a longer group value that
    // begins with the same ones (31 beside 3) belongs to the group too.
    const auto length = static_cast<size_t>(close - group);
    for (int32_t i = 0; i < parent->numChildren(); ++i) {
        const int32_t childId = parent->childId(i);
        if (childId == instance.id()) continue;
        const SobInstance* child = script_->sobInstanceById(childId);
        const wchar_t* childGroup = child != nullptr ? GroupTextIn(child->chainInfo()) : nullptr;
        if (childGroup != nullptr && std::wcsncmp(childGroup, group, length) == 0) {
            hiddenSet_->put(childId, Uval::initBool(true));
        }
    }
}

Result ScriptPlayer::clearHiddenSet() {
    if (hiddenSet_->numEntries() == 0) return Ok;
    hiddenSet_ = newHiddenSet();
    ++hiddenSetChangeCount_;
    changed();
    return Ok;
}

int32_t ScriptPlayer::numHiddenSobInstances() const {
    return hiddenSet_->numEntries();
}

bool ScriptPlayer::hiddenSetFilter(int32_t id) const {
    if (hiddenSet_->numEntries() == 0) return true;
    if (Contains(*hiddenSet_, id)) return false;
    const SobInstance* instance = script_->sobInstanceById(id);
    if (instance == nullptr) return false;
    if (instance->parentId() != -1 && Contains(*hiddenSet_, instance->parentId())) return false;
    if (!IsFieldChainCake(*instance)) return true;
    // A field-chain cake shows while any of its children that is no device chain component
    // does.
    for (int32_t i = 0; i < instance->numChildren(); ++i) {
        const int32_t childId = instance->childId(i);
        const SobInstance* child = script_->sobInstanceById(childId);
        if (child == nullptr || Contains(*hiddenSet_, childId)) continue;
        if (!IsDeviceChainComponent(child->sobDefId(), child->isFieldChain(), child->category(),
                                    child->chainInfo())) {
            return true;
        }
    }
    return false;
}
