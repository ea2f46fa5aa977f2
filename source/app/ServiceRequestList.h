// ServiceRequestList: the requests that one of the local services holds, each known by its
// requester and its id, from the moment it is queued until its answer is taken or it is
// cancelled. Every record counts in its service's process-wide count of live requests, which the
// services' self-tests compare to find requests that were never freed. Also the error answer
// that every service gives in the same form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "maths/Common.h"

class Uval;

struct ServiceRequest {
    ServiceRequest(int32_t requester, int32_t id, Uval* requestedItems, int32_t& serviceLiveCount);
    ServiceRequest(const ServiceRequest&) = delete;
    ServiceRequest& operator=(const ServiceRequest&) = delete;
    // Frees the items and the answer.
    ~ServiceRequest();

    [[nodiscard]] bool served() const { return answer != nullptr; }
    // Hands the answer over (null before the request is served).
    [[nodiscard]] Uval* takeAnswer();

    int32_t requesterId;
    int32_t requestId;
    Uval* items;             // owned copy of what was requested; null for nothing
    Uval* answer = nullptr;  // owned; set once the request is served
    // The request this one waits on at another service, 0 when none.
    int32_t forwardedRequestId = 0;
    int32_t& liveCount;  // the service's count of live requests
};

class ServiceRequestList {
public:
    // Every request of the list counts in the given count while it lives.
    explicit ServiceRequestList(int32_t& liveCount) : liveCount_(liveCount) {}

    // Queues a request holding a copy of the items; gives its id, never 0.
    int32_t add(int32_t requesterId, const Uval* items);
    // Whether the list holds the request of that requester and id, and it has been served.
    [[nodiscard]] bool isServed(int32_t requesterId, int32_t requestId) const;
    // Takes the request out of the list; null when there is none.
    std::unique_ptr<ServiceRequest> remove(int32_t requesterId, int32_t requestId);
    // Takes every request out of the list, in the order they were queued.
    std::vector<std::unique_ptr<ServiceRequest>> removeAll();

    [[nodiscard]] int32_t size() const { return static_cast<int32_t>(requests_.size()); }
    [[nodiscard]] const std::vector<std::unique_ptr<ServiceRequest>>& requests() const {
        return requests_;
    }

private:
    // The index of the request of that requester and id, or size() when there is none.
    [[nodiscard]] size_t indexOf(int32_t requesterId, int32_t requestId) const;

    int32_t& liveCount_;
    int32_t nextRequestId_ = 1;
    std::vector<std::unique_ptr<ServiceRequest>> requests_;
};

// A new answer (error text), the text interned as a string.
Uval* NewServiceErrorAnswer(const wchar_t* text);
