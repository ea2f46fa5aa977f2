// OpenShowRequest: opening a show file through the engine. When the engine has read the show and
// fetched its definitions, completing the request makes the application's record of the show
// from the file's application data, which the request holds until then.
#pragma once

#include <string>

#include "app/OpenShow.h"
#include "app/RequestApi.h"

class OpenShowRequest : public RequestApi {
public:
    // The path name is cut to kRequestMessageCapacity - 1 characters; the application data
    // (null for none) passes to the request. A manual request waits for the page.
    OpenShowRequest(const wchar_t* pathname, Uval* appData, bool manual);

    bool readyToComplete() override;
    // Opens the show and tells the page that the shows changed; a failure is logged.
    void complete() override;
    bool readyForManualCompletion() override;
    ShowId completeManually(wchar_t* buffer, int32_t capacity) override;

private:
    std::wstring pathname_;
    OwnedUvalChain appData_;
    bool manual_;
};
