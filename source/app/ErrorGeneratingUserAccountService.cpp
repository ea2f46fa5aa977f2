// The user-account service that answers every request with (error "testError").
#include "app/ErrorGeneratingUserAccountService.h"

#include "app/ServiceRequestList.h"

int32_t ErrorGeneratingUserAccountService::addRequest(int32_t, const Uval*) {
    return 1;
}

Result ErrorGeneratingUserAccountService::cancelRequest(int32_t, int32_t) {
    return Ok;
}

// Complete from the start, whatever the ids, so a requester can take the answer without
// processRequests ever running.
bool ErrorGeneratingUserAccountService::requestComplete(int32_t, int32_t) const {
    return true;
}

Uval* ErrorGeneratingUserAccountService::takeRequestResult(int32_t, int32_t) {
    return NewServiceErrorAnswer(L"testError");
}

// Valid only for an object made with new, as the factory below does; nothing may use it
// afterwards.
void ErrorGeneratingUserAccountService::release() {
    delete this;
}

UserAccountServiceApi* NewErrorGeneratingUserAccountService() {
    return new ErrorGeneratingUserAccountService();
}
