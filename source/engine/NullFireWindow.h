// NullFireWindow: an engine window that does nothing, for testing task managers without an
// engine. It honours the ownership rules of FireWindowApi: every insert and copy buffer it is
// handed succeeds, and it frees the trees it so takes over.
#pragma once

#include "engine/FireWindowApi.h"

class NullFireWindow final : public FireWindowApi {
public:
    ShowId openScript(Uval*, Uval*, Uval*) override { return ShowIdNull; }
    Result setCopyBuffer(Uval* script, Uval* definitions, Uval* appData) override;
    Result insertSobInstance(ShowId showId, Uval* pcs, int32_t sobDefId, int32_t version,
                             int32_t ignored, Uval* variation, int32_t launchPosId,
                             int32_t cueMarkerId, bool isFieldChain, Uval* extraDefinitions,
                             const Vec3* launchPosition, float aimHeight, bool timeIsEffectTime,
                             int32_t showSteps, int32_t randomSeed, bool keepSeedLowBits,
                             bool alignCueGroup, int32_t cueMarkerTimeTu, Tu launchTu, float tilt,
                             const wchar_t* name) override;
    Result combineTopUndoRecords(ShowId, int32_t) override { return 0; }
    Uval* getSelectionSet(ShowId) override { return nullptr; }
    Result addToSelectionSet(ShowId, SobInstanceId, bool, bool) override { return 0; }
    Result removeFromSelectionSet(ShowId, SobInstanceId, bool, bool) override { return 0; }
    void log(const wchar_t*) override {}
    void showRequiresFireworks(const Uval*) override {}
    void onIdle() override {}
    void release() override { delete this; }
    FireworksEngineApi* fireworksEngine() override { return nullptr; }
    void renderTimingView(const Pixmap&) override {}
    void logFireworkDefs(ShowId) override {}
};

FireWindowApi* newNullFireWindow();
