// RequestApi: one request of the application that waits on the engine (opening a show, inserting
// a firework). The application keeps each on its list from registerRequest on; its tick
// completes those that are ready and releases them. A manual request is left to the page, which
// completes it through the application and receives the message text.
#pragma once

#include <cstdint>

#include "engine/EngineIds.h"

class FireworksApp;
class FireworksEngineApi;

class RequestApi {
public:
    RequestApi() = default;
    RequestApi(const RequestApi&) = delete;
    RequestApi& operator=(const RequestApi&) = delete;

    // Whether the tick may complete it now.
    virtual bool readyToComplete() = 0;
    // Does the request's work; the failures go to the log.
    virtual void complete() = 0;
    // Frees the request; the application has taken it off its list.
    virtual void release() { delete this; }
    // Whether the page may complete it now: never, unless the request waits for the page.
    virtual bool readyForManualCompletion() { return false; }
    // Completes it for the page: the opened show's id, or -1 with the reason in the buffer.
    virtual ShowId completeManually(wchar_t* /*buffer*/, int32_t /*capacity*/) {
        return ShowIdNull;
    }

    // Set by FireworksApp::registerRequest.
    RequestId requestId = RequestIdNull;
    FireworksApp* app = nullptr;
    FireworksEngineApi* engine = nullptr;

protected:
    virtual ~RequestApi() = default;
};

// The capacity of the message buffers of the automatic completions, in characters.
inline constexpr int32_t kRequestMessageCapacity = 2000;
