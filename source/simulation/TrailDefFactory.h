// TrailDefFactory: keeps one shared trail definition per distinct parameter block, so that every
// star of equal look draws from the same rendition images. Definitions are reference-counted;
// those that only the factory still holds are deleted whenever one is asked for.
#pragma once

#include <cstdint>

class SharedTrailDefRec;
class TrailDefApi;
struct TrailDefParams;

class TrailDefFactory {
public:
    TrailDefFactory();
    TrailDefFactory(const TrailDefFactory&) = delete;
    TrailDefFactory& operator=(const TrailDefFactory&) = delete;
    // Drops the factory's reference on every definition; those still held elsewhere live on.
    ~TrailDefFactory();

    // The process-wide factory, built by the start-up function (null before).
    static TrailDefFactory* instance();
    // Shared definitions alive, in all factories.
    static int32_t sharedCount();

    // The definition of an equal block, or a new one at the head of the list, with one
    // reference for the caller; then deletes the definitions that only the factory holds.
    TrailDefApi* getSharedTrailDef(const TrailDefParams& params);
    // Deletes every definition that only the factory still holds.
    void releaseUnused();
    // Reopens every definition's renditions, so that each rebuilds at its next use.
    void unfreezeAll();

private:
    SharedTrailDefRec* first_ = nullptr;
};

// A new, empty factory; the first one made also builds the layer kernels.
TrailDefFactory* NewTrailDefFactory();
void DeleteTrailDefFactory(TrailDefFactory* factory);

// The start-up of the process-wide factory (after the trail kernels) and its release.
void StartUpTrailDefFactory();
void ShutDownTrailDefFactory();
