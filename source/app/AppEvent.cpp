// AppEvent: setting the pending event.
#include "app/AppEvent.h"

#include "values/WellKnownSymbols.h"

void AppEvent::setEditLaunchPosProperties(ShowId show, LaunchPosId launchPosId) {
    *this = AppEvent{symEditLaunchPosPropertiesEvent, show, 0, 0, launchPosId};
}
