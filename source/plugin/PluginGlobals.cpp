// PluginGlobals: the record's start-up and release.
#include "plugin/PluginGlobals.h"

namespace {

PluginGlobals* globals = nullptr;

}  // namespace

PluginGlobals& ThePluginGlobals() {
    return *globals;
}

bool PluginGlobalsBuilt() {
    return globals != nullptr;
}

void StartUpPlugin() {
    // A second call keeps the record and its state as they are; a fresh one needs ShutDownPlugin
    // in between.
    if (globals == nullptr) globals = new PluginGlobals;
}

void ShutDownPlugin() {
    delete globals;
    globals = nullptr;
}
