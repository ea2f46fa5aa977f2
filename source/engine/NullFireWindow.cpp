// The engine window of the task manager's tests.
#include "engine/NullFireWindow.h"

#include "values/Uval.h"

// Ok tells the caller that its trees were taken over: OpenShowTask::perform then releases them
// without freeing, so they must be freed here.
Result NullFireWindow::setCopyBuffer(Uval* script, Uval* definitions, Uval* appData) {
    FreeUval(&script);
    FreeUval(&definitions);
    FreeUval(&appData);
    return Ok;
}

// Only the three trees change hands; the launch position and the name stay the caller's.
Result NullFireWindow::insertSobInstance(ShowId, Uval* pcs, int32_t, int32_t, int32_t,
                                         Uval* variation, int32_t, int32_t, bool,
                                         Uval* extraDefinitions, const Vec3*, float, bool, int32_t,
                                         int32_t, bool, bool, int32_t, Tu, float, const wchar_t*) {
    FreeUval(&pcs);
    FreeUval(&variation);
    FreeUval(&extraDefinitions);
    return Ok;
}

// The caller ends the window's life through release(), which deletes it.
FireWindowApi* newNullFireWindow() {
    return new NullFireWindow();
}
