// OpenShowTask: opens a parsed show file once the firework-definition service has delivered the
// definitions its fireworks list names, or puts the show into the engine's copy buffer.
#pragma once

#include <cstdint>

#include "definitions/UvalOwner.h"
#include "engine/TaskApi.h"

class OpenShowTask final : public TaskApi {
public:
    // What the task does with the show: open it, or fill the copy buffer with it.
    static constexpr int32_t kOpenShow = 1;
    static constexpr int32_t kFillCopyBuffer = 2;

    // Takes over the show tree and the application data.
    OpenShowTask(TaskManager* manager, ZebServiceApi* zebService, FireWindowApi* owner,
                 int32_t serviceKey, bool deleteWhenFinished, int32_t zebRequest, int32_t mode,
                 Uval* showTree, Uval* appData);

private:
    void releaseBuffers() override;
    void perform(Uval* answer) override;

    int32_t mode_;
    UvalOwner showTree_;
    UvalOwner appData_;
};
