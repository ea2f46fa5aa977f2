// FireworksApp: the operations whose work the application does not do yet (cakes and chains,
// variations, the page's firework information). Each answers as it refuses: its failure value,
// with nothing changed.
#include "app/FireworksApp.h"

Result FireworksApp::makeChain(ShowId) {
    return 1;
}

Result FireworksApp::aggregateSelectedItemsAsCake(ShowId) {
    return 1;
}

Result FireworksApp::breakApartCakeOrChain(ShowId) {
    return 1;
}

Result FireworksApp::convertToInsertedFactoryFireworks(ShowId) {
    return 1;
}

Result FireworksApp::variationString(ShowId, SobInstanceId, int32_t, wchar_t*, int32_t) {
    return 1;
}

Result FireworksApp::redactedVariationString(ShowId, SobInstanceId, int32_t, wchar_t*, int32_t) {
    return 1;
}

Result FireworksApp::setFireworkIdAndVariationStringFromAggregateVariationString(ShowId,
                                                                                 SobInstanceId,
                                                                                 int32_t, int32_t,
                                                                                 const wchar_t*) {
    return 1;
}

Result FireworksApp::GetFireworkInfo(ShowId, GrowBuffer*, int32_t) {
    return 1;
}

// The icon's firework is inserted by completeIconRenderRequest, which renders it too.
Result FireworksApp::completeIconInsertRequest(RequestId, wchar_t*, int32_t) {
    return 1;
}
