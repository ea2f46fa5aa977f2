// FireworksApp: the operations whose work the application does not do yet (converting to factory
// fireworks, redacted variations). Each answers as it refuses: its failure value, with nothing
// changed.
#include "app/FireworksApp.h"

Result FireworksApp::convertToInsertedFactoryFireworks(ShowId) {
    return 1;
}

Result FireworksApp::redactedVariationString(ShowId, SobInstanceId, int32_t, wchar_t*, int32_t) {
    return 1;
}

// The icon's firework is inserted by completeIconRenderRequest, which renders it too.
Result FireworksApp::completeIconInsertRequest(RequestId, wchar_t*, int32_t) {
    return 1;
}
