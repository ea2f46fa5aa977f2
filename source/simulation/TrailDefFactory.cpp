// TrailDefFactory: the list of shared trail definitions and its pruning.
#include "simulation/TrailDefFactory.h"

#include "simulation/SharedTrailDefRec.h"
#include "simulation/TrailDef.h"
#include "simulation/TrailDefParams.h"
#include "simulation/TrailKernelTable.h"
#include "values/Symbol.h"

namespace {

TrailDefFactory* processFactory = nullptr;

}  // namespace

TrailDefFactory::TrailDefFactory() {
    BuildTrailKernelTable();
}

TrailDefFactory::~TrailDefFactory() {
    // The list moves on and the record's next is cleared before release, because release frees a
    // record whose last reference was the list's own.
    while (first_ != nullptr) {
        SharedTrailDefRec* record = first_;
        first_ = record->next;
        record->next = nullptr;
        record->release();
    }
}

TrailDefFactory* TrailDefFactory::instance() {
    return processFactory;
}

int32_t TrailDefFactory::sharedCount() {
    return SharedTrailDefRec::sharedCount();
}

TrailDefApi* TrailDefFactory::getSharedTrailDef(const TrailDefParams& params) {
    // The hash runs over the raw bytes, so equal definitions need blocks that agree in every word,
    // unused ones included.
    const int32_t hash =
        hashChars(reinterpret_cast<const char*>(&params), static_cast<int32_t>(sizeof params));
    for (SharedTrailDefRec* record = first_; record != nullptr; record = record->next) {
        if (!record->matches(params, hash)) continue;
        // Counted before the pruning: a record that the list alone held stands at 1 and would go
        // in the next call, but at 2 it stays.
        record->addReference();
        releaseUnused();
        return record;
    }
    // The new record must already count two references, the list's and the caller's, or the
    // pruning below would delete it.
    auto* record = new SharedTrailDefRec(params, hash);
    record->next = first_;
    first_ = record;
    releaseUnused();
    return record;
}

void TrailDefFactory::releaseUnused() {
    // link is the pointer that leads to the current record, so the head and later records are
    // unlinked the same way. After a removal it stays put, since it already leads to the next
    // record.
    SharedTrailDefRec** link = &first_;
    while (*link != nullptr) {
        SharedTrailDefRec* record = *link;
        if (record->referenceCount() != 1) {
            link = &record->next;
            continue;
        }
        *link = record->next;
        record->next = nullptr;
        record->release();
    }
}

void TrailDefFactory::unfreezeAll() {
    for (SharedTrailDefRec* record = first_; record != nullptr; record = record->next) {
        record->unfreeze();
    }
}

TrailDefFactory* NewTrailDefFactory() {
    return new TrailDefFactory();
}

void DeleteTrailDefFactory(TrailDefFactory* factory) {
    delete factory;
}

void StartUpTrailDefFactory() {
    if (processFactory == nullptr) processFactory = NewTrailDefFactory();
}

void ShutDownTrailDefFactory() {
    DeleteTrailDefFactory(processFactory);
    processFactory = nullptr;
}
