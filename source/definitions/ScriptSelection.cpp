// Script: the selection set. Selecting or deselecting one member of a device takes its whole
// family (parent and children, and theirs in turn), so the page edits devices as one.
#include "definitions/Script.h"

#include <vector>

#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "values/Uval.h"

namespace {

SobInstance* InstanceOf(const Uval* node) {
    return static_cast<SobInstance*>(node->pointerValue());
}

// A family is walked with a list of the ids still to visit rather than by recursion, since the
// parent and child ids of a show file may chain any number of instances, deeper than the stack
// goes. The parent is pushed last, so it is visited first and its own family before the
// children, in the order a recursive walk takes.
void PushFamily(std::vector<int32_t>& pending, const SobInstance& instance) {
    for (int32_t i = instance.numChildren() - 1; i >= 0; --i)
        pending.push_back(instance.childId(i));
    if (instance.parentId() != -1) pending.push_back(instance.parentId());
}

}  // namespace

Result Script::selectSobInstance(SobInstance* instance) {
    if (instance == nullptr || instance->isSelected()) return 1;
    std::vector<int32_t> pending;
    const auto select = [&](SobInstance* member) {
        Uval* node = UvalChainBuilder::NewLoneCell(Uval::initPointer(member));
        node->setNext(selectionSet_);
        selectionSet_ = node;
        member->setSelected(true);
        PushFamily(pending, *member);
    };
    select(instance);
    // Each family member is selected by id, as selectSobInstanceById does, depth first.
    while (!pending.empty()) {
        const int32_t id = pending.back();
        pending.pop_back();
        ++selectionSetUpdateCount_;
        SobInstance* member = sobInstanceById(id);
        if (member != nullptr && !member->isSelected()) select(member);
    }
    return Ok;
}

Result Script::selectSobInstanceById(int32_t id) {
    ++selectionSetUpdateCount_;
    SobInstance* instance = sobInstanceById(id);
    if (instance == nullptr) return 1;
    return selectSobInstance(instance);
}

void Script::deselectAlone(SobInstance* instance) {
    instance->setSelected(false);
    Uval* before = nullptr;
    for (Uval* node = selectionSet_; node != nullptr; before = node, node = node->cdr()) {
        if (InstanceOf(node) != instance) continue;
        if (selectionCursor_ == node) selectionCursor_ = node->cdr();
        if (before != nullptr) {
            before->setNext(node->cdr());
        } else {
            selectionSet_ = node->cdr();
        }
        node->setNext(nullptr);
        FreeUval(&node);
        return;
    }
}

Result Script::deselectSobInstanceById(int32_t id) {
    std::vector<int32_t> pending;
    const auto deselect = [&](int32_t memberId) {
        SobInstance* member = sobInstanceById(memberId);
        if (selectionSet_ == nullptr || member == nullptr || !member->isSelected()) return false;
        ++selectionSetUpdateCount_;
        if (selectionCursor_ != nullptr && InstanceOf(selectionCursor_) == member) {
            selectionCursor_ = nullptr;
        }
        deselectAlone(member);
        PushFamily(pending, *member);
        return true;
    };
    if (!deselect(id)) return 1;
    // Each family member is deselected by id in turn, depth first.
    while (!pending.empty()) {
        const int32_t memberId = pending.back();
        pending.pop_back();
        deselect(memberId);
    }
    return Ok;
}

Result Script::clearSelectionSet() {
    if (selectionSet_ == nullptr) return 1;
    ++selectionSetUpdateCount_;
    for (const Uval* node = selectionSet_; node != nullptr; node = node->cdr()) {
        InstanceOf(node)->setSelected(false);
    }
    FreeUval(&selectionSet_);
    selectionCursor_ = nullptr;
    return Ok;
}

void Script::rewindSelectionSet() {
    selectionCursor_ = selectionSet_;
}

void Script::nextInSelectionSet() {
    if (selectionCursor_ != nullptr) selectionCursor_ = selectionCursor_->cdr();
}

SobInstance* Script::currentInSelectionSet() const {
    return selectionCursor_ != nullptr ? InstanceOf(selectionCursor_) : nullptr;
}

bool Script::isSobInstanceSelected(int32_t id) const {
    const SobInstance* instance = sobInstanceById(id);
    return instance != nullptr && instance->isSelected();
}

int32_t Script::singleSelectedSobInstanceId() const {
    if (selectionSet_ == nullptr || selectionSet_->cdr() != nullptr) return -1;
    return InstanceOf(selectionSet_)->id();
}

int32_t Script::selectedSobInstanceIdAt(int32_t n) const {
    const Uval* node = selectionSet_;
    for (int32_t i = 0; node != nullptr && i < n; ++i) node = node->cdr();
    return node != nullptr && n >= 0 ? InstanceOf(node)->id() : -1;
}

Uval* Script::selectedSobInstanceIds() const {
    UvalChainBuilder ids;
    for (const Uval* node = selectionSet_; node != nullptr; node = node->cdr()) {
        ids.appendValue(Uval::initInt(InstanceOf(node)->id()));
    }
    return ids.chain();
}
