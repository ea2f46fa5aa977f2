// ErrorGeneratingUserAccountService: a user-account service whose every answer is an error, for
// the self-tests that check how the definition service and the engine's tasks pass such an
// answer on. It keeps no requests: every request is 1 and served at once.
#pragma once

#include <cstdint>

#include "engine/UserAccountServiceApi.h"

class ErrorGeneratingUserAccountService final : public UserAccountServiceApi {
public:
    int32_t addRequest(int32_t requesterId, const Uval* ids) override;
    Result cancelRequest(int32_t requesterId, int32_t requestId) override;
    [[nodiscard]] bool requestComplete(int32_t requesterId, int32_t requestId) const override;
    // A new (error "testError").
    [[nodiscard]] Uval* takeRequestResult(int32_t requesterId, int32_t requestId) override;
    void processRequests() override {}
    void release() override;
    [[nodiscard]] int32_t numRequests() const override { return 0; }
};

UserAccountServiceApi* NewErrorGeneratingUserAccountService();
