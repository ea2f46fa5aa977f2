// FireworksApp: the operations whose work the application does not do yet (cakes and chains,
// variations, the page's firework information, poster images, icons and music). Each answers as it
// refuses: its failure value, with nothing changed.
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

Result FireworksApp::renderPosterImages(Pixmap*, Tu*, int32_t) {
    return 1;
}

RequestId FireworksApp::addIconRenderRequest(int32_t, int32_t, const wchar_t*, const wchar_t*,
                                             float, int32_t) {
    return RequestIdNull;
}

bool FireworksApp::iconRenderRequestReady(RequestId) {
    return false;
}

Result FireworksApp::completeIconRenderRequest(RequestId, uint8_t*, int32_t, int32_t*, int32_t,
                                               float) {
    return 1;
}

Result FireworksApp::completeIconInsertRequest(RequestId, wchar_t*, int32_t) {
    return 1;
}

// No music request can be made yet, so none is ever pending.
double FireworksApp::musicRequestProgress(bool) {
    return 1.0;
}

Result FireworksApp::completeMusicRequest(bool) {
    return 1;
}

Result FireworksApp::cancelMusicRequest(bool) {
    return 1;
}
