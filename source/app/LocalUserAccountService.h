// LocalUserAccountService: the user-account service over the local definition library. The user
// may have every version of a definition up to the number its index file holds (the newest
// version in the library); without an index file, or for an id that names no place in the
// library, that number is 0. Requests are served by processRequests, never when they are made,
// as a remote account service would serve them.
#pragma once

#include <cstdint>

#include "app/ServiceRequestList.h"
#include "engine/UserAccountServiceApi.h"

class LocalUserAccountService final : public UserAccountServiceApi {
public:
    // The test form answers 0 for definition 1 whatever its index file holds.
    explicit LocalUserAccountService(bool forTests);
    LocalUserAccountService(const LocalUserAccountService&) = delete;
    LocalUserAccountService& operator=(const LocalUserAccountService&) = delete;
    ~LocalUserAccountService() override = default;

    int32_t addRequest(int32_t requesterId, const Uval* ids) override;
    Result cancelRequest(int32_t requesterId, int32_t requestId) override;
    [[nodiscard]] bool requestComplete(int32_t requesterId, int32_t requestId) const override;
    [[nodiscard]] Uval* takeRequestResult(int32_t requesterId, int32_t requestId) override;
    void processRequests() override;
    void release() override;
    [[nodiscard]] int32_t numRequests() const override { return requests_.size(); }

    // The request records of every LocalUserAccountService alive in the process.
    static int32_t liveRequestCount();

private:
    // The newest version of the definition that the user may have.
    [[nodiscard]] int32_t newestGrantedVersion(int32_t id) const;

    bool forTests_;
    ServiceRequestList requests_;
};

// The number the definition's index file in the library holds: its newest version; 0 without an
// index file or for an id that names no place in the library.
int32_t NewestLibraryVersion(int32_t id);

// A new LocalUserAccountService, and its test form.
UserAccountServiceApi* NewLocalUserAccountService();
UserAccountServiceApi* NewLocalUserAccountServiceForTests();
