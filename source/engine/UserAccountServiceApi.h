// UserAccountServiceApi: the service that says which versions of the firework definitions the
// user may have. The definition service asks it before it hands out any definition. Requests
// are answered asynchronously: a request is queued, served by a later processRequests and then
// taken with its answer, so a service on the far side of a network fits the same calls.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class Uval;

class UserAccountServiceApi {
public:
    // Queues a request for the rights to the definitions of the ids, a chain of ints (null: none),
    // which stays the caller's. The request's id, never 0; 0 when the chain holds anything but
    // ints.
    virtual int32_t addRequest(int32_t requesterId, const Uval* ids) = 0;
    // Drops the request, served or not; 0, or 1 when the service holds no such request.
    virtual Result cancelRequest(int32_t requesterId, int32_t requestId) = 0;
    // Whether the request has been served, so that its answer can be taken.
    [[nodiscard]] virtual bool requestComplete(int32_t requesterId, int32_t requestId) const = 0;
    // Drops the request and hands over its answer, which the caller frees: (ok (id value) ...),
    // one pair per requested id, the value being the newest version the user may have, or
    // (error text). Null when the request is unknown or was not served yet.
    [[nodiscard]] virtual Uval* takeRequestResult(int32_t requesterId, int32_t requestId) = 0;
    // Serves every pending request.
    virtual void processRequests() = 0;
    // Deletes the service with every request it still holds.
    virtual void release() = 0;
    // The requests the service holds, served or not.
    [[nodiscard]] virtual int32_t numRequests() const = 0;
    virtual ~UserAccountServiceApi() = default;
};
