// Tests of the application's pending event: an edit-properties request replaces whatever was
// pending, with 0 in its two further values.
#include "CppUnitLite/TestHarness.h"
#include "app/AppEvent.h"
#include "values/WellKnownSymbols.h"

struct AppEventFixture : TestFixture {};

TEST_F(AppEvent, EditLaunchPosPropertiesReplacesThePendingEvent) {
    AppEvent event{symShowChangeNotificationEvent, 3, 7, 8, 9};
    event.setEditLaunchPosProperties(4, 2);
    CHECK_EQUAL(symEditLaunchPosPropertiesEvent, event.kind);
    CHECK_EQUAL(4, event.showId);
    CHECK_EQUAL(0, event.value1);
    CHECK_EQUAL(0, event.value2);
    CHECK_EQUAL(2, event.id);
}
