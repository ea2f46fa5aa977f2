// RenderingStartUp: builds and releases the star rendering globals.
#include "rendering/RenderingStartUp.h"

#include <memory>

#include "rendering/StarRenderers.h"
#include "rendering/StarRenditionSet.h"
#include "rendering/StarShapeCache.h"

namespace {

std::unique_ptr<StarShapeCache> processCache;

}  // namespace

void StartUpRendering() {
    // A non-null processCache marks the globals as built; ShutDownRendering resets it, so a later
    // call builds them again.
    if (processCache != nullptr) return;
    processCache = std::make_unique<StarShapeCache>();
    SetStarShapeCache(processCache.get());
    BuildStarKernels();
}

void ShutDownRendering() {
    FreeSoftLineBrush();
    // Cleared before the reset, so the shared pointer never refers to a destroyed cache.
    SetStarShapeCache(nullptr);
    processCache.reset();
}
