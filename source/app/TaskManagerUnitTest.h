// TaskManagerUnitTest: the stand-alone self-test of the engine's task manager with the local
// definition services.
#pragma once

#include "maths/Common.h"

// Open-show tasks for the test show under six combinations of user-account service, definition
// service and engine window: each is accepted and finishes once the services have served its
// request, also when the account service answers with errors and without a window; a show whose
// fireworks list is damaged is refused without a task; no value cell leaks. Ok when every check
// passed, else 1.
Result TaskManagerUnitTest();
