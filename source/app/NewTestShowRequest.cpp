// NewTestShowRequest: the engine's open-show request of the built-in test show.
#include "app/NewTestShowRequest.h"

#include <cwchar>

#include "app/FireworksApp.h"
#include "definitions/BuiltInFireworkDefs.h"
#include "engine/FireworksEngineApi.h"
#include "values/Log.h"
#include "values/StringLocalizer.h"
#include "values/TextEncoding.h"

namespace {

// The name the test show goes by: the message's default text.
constexpr wchar_t kTestShowName[] = L"{FireworksTest} Firework test";

}  // namespace

bool NewTestShowRequest::readyToComplete() {
    return engine->openShowRequestReady(requestId);
}

void NewTestShowRequest::complete() {
    if (!engine->openShowRequestReady(requestId)) return;
    wchar_t message[kRequestMessageCapacity] = {};
    const ShowId show =
        engine->completeOpenShowRequest(requestId, message, kRequestMessageCapacity);
    if (show == ShowIdNull) {
        LogWcs(message);
        return;
    }
    OpenShow& record = app->newOpenShow(show);
    record.setPathname(skipLocalizationKey(kTestShowName));
    app->addShowMenuItem(record);
    app->noteEditOperation();
}

RequestId newNewTestShowRequest(FireworksApp& app) {
    const wchar_t* text = BuiltInTestScriptText();
    const auto length = static_cast<int32_t>(std::wcslen(text));
    // The text is ASCII: its characters are its bytes.
    char* bytes = NewCharsFromByteWcs(text, length);
    const RequestId id =
        bytes != nullptr ? app.fireworksEngineApi()->addOpenShowRequest(bytes, length, nullptr, 1)
                         : RequestIdNull;
    FreeChars(&bytes);
    if (id != RequestIdNull) app.registerRequest(new NewTestShowRequest(), id);
    return id;
}
