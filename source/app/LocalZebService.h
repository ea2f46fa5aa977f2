// LocalZebService: the firework-definition service over the local definition library (the zeb/
// tree of the data directory). A request names (id version) pairs; the service asks its
// user-account service whether the user may have those versions and then reads each definition
// from its file; version 0 asks for the newest version the user may have. The files are outside
// input: one that is missing, does not read, or holds no
// definition of its id ends the request with a keyed error answer, never with a crash.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/ServiceRequestList.h"
#include "engine/ZebServiceApi.h"

class UserAccountServiceApi;

// Why a definition could not be delivered: its file could not be loaded (or its id and version
// name no file of the library), did not read as a value, or held no definition of its id.
enum class ZebLoadFailure { Loading, Parsing, Extracting };

// The keyed text of the error answer for the definition's id and version, such as
// "{ErrorLoadingFirework} Error loading firework #7, version 2.\n".
std::wstring ZebLoadErrorText(ZebLoadFailure failure, int32_t id, int32_t version);

class LocalZebService final : public ZebServiceApi {
public:
    // The highest version the library's file names have room for.
    static constexpr int32_t kMaxVersion = 9999;

    // Asks the user-account service, which it does not own, for rights. The test form fails to
    // extract definition 1 from its file.
    LocalZebService(UserAccountServiceApi* userAccounts, bool forTests);
    LocalZebService(const LocalZebService&) = delete;
    LocalZebService& operator=(const LocalZebService&) = delete;
    // Drops every request, cancelling those it still waits on at the user-account service.
    ~LocalZebService() override;

    int32_t addRequest(int32_t requesterId, const Uval* pairs) override;
    Result cancelRequest(int32_t requesterId, int32_t requestId) override;
    [[nodiscard]] bool requestComplete(int32_t requesterId, int32_t requestId) const override;
    [[nodiscard]] Uval* takeRequestResult(int32_t requesterId, int32_t requestId) override;
    void processRequests() override;
    void release() override;
    [[nodiscard]] int32_t numRequests() const override { return requests_.size(); }

    // The request records of every LocalZebService alive in the process.
    static int32_t liveRequestCount();

private:
    // Forwards the request's ids to the user-account service; the id there stays 0 when it
    // refuses them.
    void askForRights(ServiceRequest& request);
    // The answer to the pairs once the user-account service answered (null: it gave no answer),
    // which the call takes over.
    [[nodiscard]] Uval* newAnswer(const Uval* pairs, Uval* rights) const;
    // (ok (definition version) ...), or the error answer of the first definition that fails.
    [[nodiscard]] Uval* newDefinitionsAnswer(const Uval* pairs, const Uval* rights) const;
    // Frees a request taken out of the list, cancelling the request it waits on.
    void forget(std::unique_ptr<ServiceRequest> request);

    UserAccountServiceApi* userAccounts_;
    bool forTests_;
    ServiceRequestList requests_;
};

// A new LocalZebService on the user-account service, and its test form.
ZebServiceApi* NewLocalZebService(UserAccountServiceApi* userAccounts);
ZebServiceApi* NewLocalZebServiceForTests(UserAccountServiceApi* userAccounts);
