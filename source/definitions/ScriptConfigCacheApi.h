// ScriptConfigCacheApi: what a parsed definition and its sob instances ask of the Script that
// holds the definition: the show change count and the cache of configured definitions, keyed by
// sobDef id and variation.
#pragma once

#include <cstdint>

class ConfigInterpreter;
class Uval;

class ScriptConfigCacheApi {
public:
    [[nodiscard]] virtual int32_t showChangeCount() const = 0;
    // The configured definition of the id and a deep-equal variation (null and null are equal),
    // or null; the cache keeps it.
    virtual ConfigInterpreter* cachedConfigInterpreter(int32_t sobDefId, const Uval* variation) = 0;
    // Keeps a copy of the variation and owns the record from then on.
    virtual void cacheConfigInterpreter(int32_t sobDefId, const Uval* variation,
                                        ConfigInterpreter* record) = 0;

protected:
    ~ScriptConfigCacheApi() = default;
};
