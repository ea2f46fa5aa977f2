// Script: the cache of configured definitions. One ConfigInterpreter is shared by every
// instance of the same definition and variation; the key is the sobDef id plus the variation's
// tree hash, and each key holds a list of entries (sobDefId (variation) record), newest first.
#include "definitions/ConfigInterpreter.h"
#include "definitions/Script.h"
#include "values/IntHashTable.h"
#include "values/Uval.h"
#include "values/UvalChain.h"

namespace {

// The entries of the key, or null.
Uval* EntriesOf(const IntHashTable& cache, int32_t key) {
    Uval value;
    if (cache.get(key, &value) != Ok) return nullptr;
    value.setNext(nullptr);
    return value.listValue();
}

struct CacheEntry {
    int32_t sobDefId;
    const Uval* variation;
    ConfigInterpreter* record;
};

CacheEntry ReadEntry(const Uval& entry) {
    const Uval* id = entry.listValue();
    const Uval* variation = id->cdr();
    return {id->intValue(), variation->listValue(),
            static_cast<ConfigInterpreter*>(variation->cdr()->pointerValue())};
}

}  // namespace

std::unique_ptr<IntHashTable> NewConfigCache() {
    return std::make_unique<IntHashTable>(ConfigCacheBuckets);
}

int32_t Script::configCacheKey(int32_t sobDefId, const Uval* variation) {
    return static_cast<int32_t>(static_cast<uint32_t>(sobDefId) + uvalTreeHash(variation));
}

ConfigInterpreter* Script::cachedConfigInterpreter(int32_t sobDefId, const Uval* variation) {
    for (const Uval* entry = EntriesOf(*configCache_, configCacheKey(sobDefId, variation));
         entry != nullptr; entry = entry->cdr()) {
        const CacheEntry read = ReadEntry(*entry);
        if (read.sobDefId == sobDefId && deepEqualsOrBothNull(read.variation, variation)) {
            return read.record;
        }
    }
    return nullptr;
}

void Script::cacheConfigInterpreter(int32_t sobDefId, const Uval* variation,
                                    ConfigInterpreter* record) {
    const int32_t key = configCacheKey(sobDefId, variation);
    Uval* fields =
        NewUvalList3(Uval::initInt(sobDefId),
                     Uval::initList(variation != nullptr ? variation->newCopy() : nullptr),
                     Uval::initPointer(record));
    Uval* entry = new Uval(Uval::initList(fields));
    entry->setNext(EntriesOf(*configCache_, key));
    configCache_->put(key, Uval::initList(entry));
}

void Script::clearConfigCache() {
    if (configCache_ == nullptr) return;
    configCache_->forEachEntry([](int32_t, const Uval& value) {
        Uval* entries = value.listValue();
        for (const Uval* entry = entries; entry != nullptr; entry = entry->cdr()) {
            DeleteConfigInterpreter(ReadEntry(*entry).record);
        }
        FreeUval(&entries);
    });
    configCache_ = NewConfigCache();
}
