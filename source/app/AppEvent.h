// AppEvent: the one event the application keeps for the page until the page takes it. The plug-in
// asks whether one is pending on each timer tick and hands it to the page's event function as its
// five values, in this order: the kind's name, the show, the two further values, the launch
// position or item.
#pragma once

#include <cstdint>

#include "app/AppIds.h"
#include "engine/EngineIds.h"

struct Symbol;

struct AppEvent {
    // A well-known symbol naming what happened (idleEvent, showChangeNotificationEvent,
    // EditLaunchPosPropertiesEvent, EditSobInstancePropertiesEvent,
    // VoiceCueTrackUpdateRequestEvent); null while no event is pending.
    Symbol* kind = nullptr;
    ShowId showId = ShowIdNull;
    // Values whose meaning the kind gives; 0 when it gives them none.
    int32_t value1 = 0;
    int32_t value2 = 0;
    // The launch position or the sob instance the event is about; 0 when none.
    int32_t id = 0;

    // The page is to edit the properties of the show's launch position.
    void setEditLaunchPosProperties(ShowId show, LaunchPosId launchPosId);
};
