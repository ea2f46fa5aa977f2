// AppTestDoubles: what the application's tests stand in for: the log sink of every test
// (LogLines), an engine that serialises every show as fixed bytes, and a menu command as the
// window delivers it.
#pragma once

#include <string>

#include "engine/SoundlessEngineApi.h"
#include "platform/UiEvent.h"
#include "values/LogLines.h"

// The menu command id as the window hands it to its client.
inline UiEvent CommandUiEvent(int32_t id) {
    UiEvent event;
    event.kind = UiEventCommand;
    event.commandId = id;
    return event;
}

// The show file's operations: newSerializedShow gives the bytes of serialized (failing when
// serializeFails is set) and keeps a copy of the application data it was given.
class ShowFileEngine : public SoundlessEngineApi {
public:
    ShowFileEngine() = default;
    ~ShowFileEngine() override;

    Result newSerializedShow(ShowId, const Uval* appData, char** bytes, int32_t* length) override;

    std::string serialized = "(script (launches))";
    bool serializeFails = false;
    Uval* lastAppData = nullptr;
};
