// Script operations, undo and redo. Every edit the user can undo is recorded as an op list
// holding what inverts it: (addSobInstance id), (removeSobInstance id launchTime (pcs) sobDefId
// successorId) or (modifySobInstance id launchTime (pcs) flag successorId), the successor being
// the instance the item stood before in its launch step (-1: none), so that an undone removal or
// move in time brings it back to its old place and the show's text keeps its order. Undo pops
// the newest entry first, so the successor is there again when an item is put back. The ops of
// one action become one entry
// (scriptOp op ...) of the undo list; undoing it applies the inverses and records theirs as one
// entry of the redo list, and redoing goes the other way.
#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

namespace {

void PushOp(ScriptOpList* ops, Uval* fields) {
    Uval* op = new Uval(Uval::initList(fields));
    op->setNext(ops->ops);
    ops->ops = op;
}

// Takes the newest entry off the list and gives its ops, freeing its node and scriptOp head.
Uval* TakeNewestEntry(Uval** list) {
    Uval* entry = *list;
    *list = entry->cdr();
    entry->setNext(nullptr);
    Uval* head = entry->listValue();
    Uval* ops = head != nullptr ? head->cdr() : nullptr;
    if (head != nullptr) head->setNext(nullptr);
    FreeUval(&entry);
    return ops;
}

// The fields of an op after its head, read as the revert needs them.
struct OpFields {
    Symbol* kind = nullptr;
    int32_t id = -1;
    uint32_t launchTime = 0;
    const Uval* pcs = nullptr;
    const Uval* last = nullptr;  // the sobDef id of a remove op, the flag of a modify op
    LinkPlace place;             // where a remove or modify op puts the item back
};

OpFields ReadOp(const Uval& op) {
    OpFields fields;
    const Uval* head = op.isList() ? op.listValue() : nullptr;
    if (head == nullptr) return fields;
    fields.kind = head->symbolValue();
    Uval* cells = const_cast<Uval*>(head);
    fields.id = intValueOr(nthUval(1, cells), -1);
    fields.launchTime = static_cast<uint32_t>(intValueOr(nthUval(2, cells), 0));
    const Uval* pcs = nthUval(3, cells);
    fields.pcs = pcs != nullptr ? pcs->listValue() : nullptr;
    fields.last = nthUval(4, cells);
    const Uval* successor = nthUval(5, cells);
    fields.place.restoring = successor != nullptr;
    fields.place.successorId = intValueOr(successor, -1);
    return fields;
}

}  // namespace

ScriptOpList* Script::newScriptOpList() {
    return new ScriptOpList();
}

void Script::recordAddSobInstanceOp(ScriptOpList* ops, int32_t id) {
    PushOp(ops, NewUvalList2(Uval::initSymbol(symAddSobInstance), Uval::initInt(id)));
}

void Script::recordRemoveSobInstanceOp(ScriptOpList* ops, int32_t id, uint32_t launchTime,
                                       Uval* pcs, int32_t sobDefId, int32_t successorId) {
    PushOp(ops, NewUvalList6(Uval::initSymbol(symRemoveSobInstance), Uval::initInt(id),
                             Uval::initInt(static_cast<int32_t>(launchTime)), Uval::initList(pcs),
                             Uval::initInt(sobDefId), Uval::initInt(successorId)));
}

void Script::recordModifySobInstanceOp(ScriptOpList* ops, int32_t id, uint32_t launchTime,
                                       Uval* pcs, bool flag, int32_t successorId) {
    PushOp(ops, NewUvalList6(Uval::initSymbol(symModifySobInstance), Uval::initInt(id),
                             Uval::initInt(static_cast<int32_t>(launchTime)), Uval::initList(pcs),
                             Uval::initBool(flag), Uval::initInt(successorId)));
}

void Script::pushScriptOpList(ScriptOpList* ops, Uval** target) {
    if (target != nullptr) {
        Uval* head = UvalChainBuilder::NewLoneCell(Uval::initSymbol(symScriptOp));
        head->setNext(ops->ops);
        Uval* entry = new Uval(Uval::initList(head));
        entry->setNext(*target);
        *target = entry;
    } else {
        FreeUval(&ops->ops);
    }
    delete ops;
    ++scriptUpdateCount_;
}

void Script::recordScriptOp(ScriptOpList* ops) {
    pushScriptOpList(ops, &undoList_);
    clearRedoList();
}

void Script::rollBackScriptOpList(ScriptOpList* ops) {
    if (ops->ops != nullptr) revertScriptOps(nullptr, ops->ops, false);
    FreeUval(&ops->ops);
    delete ops;
}

Result Script::mergeNewestScriptOps(int32_t n) {
    if (n <= 0 || Uval::length(undoList_) < n) return 1;
    for (int32_t i = 1; i < n; ++i) {
        Uval* ops = TakeNewestEntry(&undoList_);
        if (ops == nullptr) continue;
        Uval* head = undoList_->listValue();
        ops->last()->setNext(head->cdr());
        head->setNext(ops);
    }
    return Ok;
}

void Script::revertScriptOps(ScriptOpList* ops, const Uval* chain, bool select) {
    if (select && chain != nullptr) clearSelectionSet();
    for (const Uval* op = chain; op != nullptr; op = op->cdr()) {
        const OpFields fields = ReadOp(*op);
        if (fields.kind == symAddSobInstance) {
            // An item that is gone already has nothing to remove.
            SobInstance* instance = sobInstanceById(fields.id);
            if (instance != nullptr) removeSobInstance(ops, instance);
        } else if (fields.kind == symRemoveSobInstance) {
            SobInstance* added = nullptr;
            const Result result =
                addSobInstanceAt(ops, fields.id, &added, intValueOr(fields.last, -1),
                                 fields.launchTime, fields.pcs, fields.place);
            if (select && result == Ok) selectSobInstance(added);
        } else if (fields.kind == symModifySobInstance) {
            SobInstance* instance = sobInstanceById(fields.id);
            if (instance == nullptr) continue;
            const bool flag = fields.last != nullptr && fields.last->truthValue();
            customizeSobInstanceAt(ops, instance, fields.launchTime, fields.pcs, flag,
                                   fields.place);
            if (select && !flag) selectSobInstance(instance);
        }
    }
}

Result undoOrRedoScriptOp(Script& script, Uval** from, Uval** to, bool select) {
    if (*from == nullptr) return 1;
    Uval* ops = TakeNewestEntry(from);
    ScriptOpList* inverses = Script::newScriptOpList();
    script.revertScriptOps(inverses, ops, select);
    FreeUval(&ops);
    script.pushScriptOpList(inverses, to);
    return Ok;
}

bool Script::undoScriptOp() {
    return undoOrRedoScriptOp(*this, &undoList_, &redoList_, true) != Ok;
}

bool Script::redoScriptOp() {
    return undoOrRedoScriptOp(*this, &redoList_, &undoList_, true) != Ok;
}

void Script::clearUndoList() {
    FreeUval(&undoList_);
}

void Script::clearRedoList() {
    FreeUval(&redoList_);
}

Uval* Script::takeRedoList() {
    Uval* list = redoList_;
    redoList_ = nullptr;
    return list;
}

void Script::restoreRedoList(Uval* list) {
    FreeUval(&redoList_);
    redoList_ = list;
}

void Script::clearUndoAndRedo() {
    clearUndoList();
    clearRedoList();
}
