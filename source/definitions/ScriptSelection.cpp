// Script: the selection set. Selecting or deselecting one member of a device takes its whole
// family (parent and children, and theirs in turn), so the page edits devices as one.
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "values/Uval.h"

namespace {

SobInstance* InstanceOf(const Uval* node) {
    return static_cast<SobInstance*>(node->pointerValue());
}

}  // namespace

Result Script::selectSobInstance(SobInstance* instance) {
    if (instance == nullptr || instance->isSelected()) return 1;
    Uval* node = UvalChainBuilder::NewLoneCell(Uval::initPointer(instance));
    node->setNext(selectionSet_);
    selectionSet_ = node;
    instance->setSelected(true);
    if (instance->parentId() != -1) selectSobInstanceById(instance->parentId());
    for (int32_t i = 0; i < instance->numChildren(); ++i) {
        selectSobInstanceById(instance->childId(i));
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
    SobInstance* instance = sobInstanceById(id);
    if (selectionSet_ == nullptr || instance == nullptr || !instance->isSelected()) return 1;
    ++selectionSetUpdateCount_;
    if (selectionCursor_ != nullptr && InstanceOf(selectionCursor_) == instance) {
        selectionCursor_ = nullptr;
    }
    deselectAlone(instance);
    if (instance->parentId() != -1) deselectSobInstanceById(instance->parentId());
    for (int32_t i = 0; i < instance->numChildren(); ++i) {
        deselectSobInstanceById(instance->childId(i));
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
