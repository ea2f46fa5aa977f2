// ZebServiceApi: the firework-definition service, which delivers the definitions of the library
// that shows and inserts name by (id version), once the user-account service has granted those
// versions. The engine's tasks queue a request, wait from tick to tick until it is served (by
// processRequests, which the engine's idle tick calls) and then take its answer.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class Uval;

class ZebServiceApi {
public:
    // Queues a request for the definitions of the (id version) pairs, a chain of lists of two ints
    // (null: none), which stays the caller's; a version of 0 stands for the newest the user may
    // have. The request's id, never 0; 0 when the chain is not
    // such a list.
    virtual int32_t addRequest(int32_t requesterId, const Uval* pairs) = 0;
    // Drops the request, served or not; 0, or 1 when the service holds no such request.
    virtual Result cancelRequest(int32_t requesterId, int32_t requestId) = 0;
    // Whether the request has been served, so that its answer can be taken.
    [[nodiscard]] virtual bool requestComplete(int32_t requesterId, int32_t requestId) const = 0;
    // Drops the request and hands over its answer, which the caller frees. The answer is
    // (ok (definition version) ...) with one entry per pair in request order, each the list of the
    // definition's tree (headed by fireworkDef or sobDef) and its version; (missingRights id ...)
    // with the ids of the pairs the user may not have; or (error text), the text beginning with a
    // key in braces. Null when the request is unknown or was not served yet.
    [[nodiscard]] virtual Uval* takeRequestResult(int32_t requesterId, int32_t requestId) = 0;
    // Serves what it can of every pending request: asks for the rights, and loads the
    // definitions once they are granted.
    virtual void processRequests() = 0;
    // Deletes the service with every request it still holds.
    virtual void release() = 0;
    // The requests the service holds, served or not.
    [[nodiscard]] virtual int32_t numRequests() const = 0;
    virtual ~ZebServiceApi() = default;
};
