// InsertFireworkRequest: inserting a firework into a show through the engine, which first fetches
// the firework's definition. Completing it inserts the firework, as one step of the show's undo.
#pragma once

#include "app/RequestApi.h"

class InsertFireworkRequest : public RequestApi {
public:
    explicit InsertFireworkRequest(ShowId showId) : showId_(showId) {}

    bool readyToComplete() override;
    // Inserts the firework and tells the page that the show changed; a failure is logged and
    // leaves no undo record.
    void complete() override;

    [[nodiscard]] ShowId showId() const { return showId_; }

private:
    ShowId showId_;
};

// A new insert request for the engine's request id, registered with the application.
InsertFireworkRequest* newInsertFireworkRequest(FireworksApp& app, ShowId showId,
                                                RequestId engineRequestId);
