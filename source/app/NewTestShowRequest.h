// NewTestShowRequest: opening the built-in test show, five of the engine's default firework,
// through the engine's open-show request. Completing it makes the application's record of the
// show under the name "Firework test", so that a firework being tried out has a show to fly in.
#pragma once

#include "app/RequestApi.h"

class NewTestShowRequest : public RequestApi {
public:
    bool readyToComplete() override;
    // Opens the test show; a failure is logged and makes no record.
    void complete() override;
};

// Asks the engine to open the test show and registers the request with the application; the
// engine's request id, or RequestIdNull when the engine took no request.
RequestId newNewTestShowRequest(FireworksApp& app);
