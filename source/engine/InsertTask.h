// InsertTask: inserts a firework, or a cake or chain of components, into a show once the
// firework-definition service has delivered the definitions it needs: once at each placement,
// the inserts merged into one undo step and their items selected.
#pragma once

#include <cstdint>
#include <string>

#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/EngineIds.h"
#include "engine/TaskApi.h"
#include "maths/Vec3.h"

// The engine's default firework, which it keeps itself and the service never delivers.
inline constexpr int32_t DefaultFireworkSobDefId = UncachedSobDefId;

// The settings of an insert as the engine's addInsertRequest takes them; their meaning is the
// show player's insert's. The six options (placements to cueMarkerTimeTu) are the ones the
// application reads and corrects before the request completes.
struct InsertSettings {
    ShowId showId = ShowIdNull;
    int32_t sobDefId = 0;  // 2 the engine's default firework, 44 a cake of the component list
    int32_t version = 0;
    // A list of entries (#(x y z) n): an entry whose number is not 0 is inserted at its own
    // position, any other at launchPosition. Empty: once at launchPosition.
    const Uval* placements = nullptr;
    int32_t launchPosId = 0;
    bool isFieldChain = false;
    bool alignCueGroup = false;
    int32_t cueMarkerId = 0;
    int32_t cueMarkerTimeTu = 0;
    Vec3 launchPosition;
    float aimHeight = 0.0f;
    bool timeIsEffectTime = false;
    int32_t showSteps = 0;
    int32_t randomSeed = -1;
    bool keepSeedLowBits = false;
    Tu launchTu = -1;
    float tilt = 0.0f;
    const wchar_t* name = L"";
};

class InsertTask final : public TaskApi {
public:
    // Takes over the variation (the firework's variation or the aggregate's component list);
    // copies the placements.
    InsertTask(TaskManager* manager, ZebServiceApi* zebService, FireWindowApi* owner,
               int32_t serviceKey, bool deleteWhenFinished, int32_t zebRequest, Uval* cachedAnswer,
               const InsertSettings& settings, Uval* variation);

    Result insertResults(Uval** placements, int32_t* launchPosId, bool* isFieldChain,
                         bool* alignCueGroup, int32_t* cueMarkerId,
                         int32_t* cueMarkerTimeTu) const override;
    Result setInsertOptions(const Uval* placements, int32_t launchPosId, bool isFieldChain,
                            bool alignCueGroup, int32_t cueMarkerId,
                            int32_t cueMarkerTimeTu) override;

private:
    void releaseBuffers() override {}
    void perform(Uval* answer) override;
    // One insert at the position with fresh copies of the definitions; 0 when it was inserted.
    Result insertAt(const Vec3& position, const Uval* definition, int32_t version,
                    const Uval* extraDefinitions);

    InsertSettings settings_;  // its placements and name are the task's own below
    UvalOwner placements_;
    std::wstring name_;
    UvalOwner variation_;
};
