// Pfd: parsed firework definitions, their references and what is read off their trees.
#include "definitions/Pfd.h"

#include "definitions/ConfigInterpreter.h"
#include "definitions/ScriptConfigCacheApi.h"
#include "definitions/SobDefId.h"
#include "definitions/SobInstancePcs.h"
#include "definitions/UniqueId.h"
#include "definitions/UvalOwner.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

// Builds definitions from trees or texts, counts their references and answers questions from their
// trees. Both factories end in NewPfd, which makes a deep copy and reads its id before it
// constructs anything, so a Pfd starts out with a tree of its own and a usable id. The text
// variants parse into a temporary chain, let a UvalOwner hold it and pass it on to the variant
// that takes a tree.
int32_t livePfdCount = 0;

constexpr int32_t kDefaultIconDelaySteps = 9;
constexpr float kDefaultIconPixelsPerMeter = 0.8f;

// The parsed chain of the text, or null when there is no text or it does not read as a list.
Uval* ChainFromText(const wchar_t* text) {
    if (text == nullptr) return nullptr;
    Uval* chain = nullptr;
    if (readTree(&chain, text) != Ok) return nullptr;
    return chain;
}

}  // namespace

int32_t Pfd::liveCount() {
    return livePfdCount;
}

// Takes over the tree it is given without copying it; NewPfd has already made the copy.
Pfd::Pfd(Uval* tree, int32_t sobDefId, int32_t version, Pfd* next, ScriptConfigCacheApi* script)
    : script_(script), tree_(tree), sobDefId_(sobDefId), version_(version), next_(next) {
    ++livePfdCount;
}

Pfd::~Pfd() {
    FreeUval(&tree_);
    magic_ = 0;
    --livePfdCount;
}

void Pfd::release() {
    if (--refCount_ == 0) delete this;
}

// The link gets next_ before the release, because the release may delete this object and its next_
// with it.
Pfd** Pfd::releaseAndNext(Pfd** link) {
    *link = next_;
    release();
    return link;
}

Result Pfd::replaceTree(const Uval* tree) {
    // The id must match because sobDefId_ is not updated here.
    if (tree == nullptr || SobDefIdFromPfd(tree) != sobDefId_) return 1;
    // Copying before freeing keeps the call valid even when the argument is this definition's own
    // tree.
    Uval* copy = tree->newCopy();
    FreeUval(&tree_);
    tree_ = copy;
    return Ok;
}

int32_t Pfd::showChangeCount() const {
    return script_ != nullptr ? script_->showChangeCount() : 0;
}

Uval* Pfd::variationParametersCopy() const {
    if (tree_ == nullptr) return nullptr;
    const Uval* head = tree_->findAttributeBinding(symVariationParameters);
    // The binding begins with the attribute's name and the values follow it, so a bare
    // (variationParameters) has nothing after the name and gives null.
    if (head == nullptr || head->cdr() == nullptr) return nullptr;
    return head->cdr()->newCopy();
}

SobInstance* Pfd::newSobInstanceWithNewId(const Uval* pcs, uint32_t launchTime, SobInstance* next) {
    return newSobInstance(NextUniqueId(), pcs, launchTime, next);
}

SobInstance* Pfd::newSobInstanceFromText(int32_t id, const wchar_t* pcsText, uint32_t launchTime,
                                         SobInstance* next) {
    const UvalOwner pcs(ChainFromText(pcsText));
    return newSobInstance(id, pcs.chain, launchTime, next);
}

SobInstance* Pfd::newSobInstanceFromTextWithNewId(const wchar_t* pcsText, uint32_t launchTime,
                                                  SobInstance* next) {
    return newSobInstanceFromText(NextUniqueId(), pcsText, launchTime, next);
}

Result Pfd::iconPreferences(const wchar_t* variationText, int32_t* outDelaySteps,
                            float* outPixelsPerMeter) const {
    *outDelaySteps = kDefaultIconDelaySteps;
    *outPixelsPerMeter = kDefaultIconPixelsPerMeter;
    if (tree_ == nullptr) return Ok;
    Uval* variation = ChainFromText(variationText != nullptr ? variationText : L"");
    const UvalOwner pcs(NewSobInstancePcs(nullptr, -1, sobDefId_, variation, 0, 0, false, nullptr,
                                          nullptr, 0, nullptr, nullptr));
    FreeUval(&variation);
    ConfigInterpreter* record = NewConfigInterpreter(0);
    // The outputs already hold 9 and 0.8, so a failed Configure just leaves them; the caller gets
    // Ok in both cases.
    if (record->Configure(tree_, pcs.chain, nullptr) == Ok) {
        *outDelaySteps = record->iconSnapshotDelaySteps_;
        *outPixelsPerMeter = record->iconSnapshotPixelsPerMeter_;
    }
    DeleteConfigInterpreter(record);
    return Ok;
}

Pfd* NewPfd(const Uval* tree, int32_t version, Pfd* next, ScriptConfigCacheApi* script) {
    if (tree == nullptr) return nullptr;
    Uval* copy = tree->newCopy();
    const int32_t sobDefId = SobDefIdFromPfd(copy);
    // No Pfd will own the copy when the id is -1, so it is freed here.
    if (sobDefId == -1) {
        FreeUval(&copy);
        return nullptr;
    }
    return new Pfd(copy, sobDefId, version, next, script);
}

Pfd* NewPfdFromText(const wchar_t* text, int32_t version, Pfd* next, ScriptConfigCacheApi* script) {
    const UvalOwner tree(ChainFromText(text));
    return NewPfd(tree.chain, version, next, script);
}
