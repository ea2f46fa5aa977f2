// FireworksApp: groups. The selected items become the members of one Group, which holds them
// together without changing any of them, and selected Groups are dissolved again; each is one
// step of the engine's undo list.
#include "app/FireworksApp.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "engine/FireWindowApi.h"
#include "values/LocalizedString.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

Result FireworksApp::groupCommand(ShowId show) {
    if (!mayEdit() || openShowFor(show) == nullptr) return 1;
    // The new Group's name in the page's language.
    const LocalizedString name(L"{Group}");
    UvalChainBuilder variation;
    variation.appendBinding(kwName, Uval::initWcsValue(name.utf8Wcs));
    const UvalOwner variationTemplate(variation.chain());
    return noteEngineCommand(show, engineOwner_->groupSelection(show, variationTemplate.chain));
}

Result FireworksApp::ungroupCommand(ShowId show) {
    const OpenShow* record = openShowFor(show);
    if (!mayEdit() || record == nullptr) return 1;
    const UvalOwner cueMarkers(record->newEngineCueMarkerList());
    return noteEngineCommand(
        show, engineOwner_->ungroupSelection(show, showEndTu(show), cueMarkers.chain,
                                             record->settings().prefiresAlignedOnCueMarkers));
}
