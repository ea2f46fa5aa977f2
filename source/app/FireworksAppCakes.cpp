// FireworksApp: cakes and chains. The selection becomes one aggregate of the aggregate definition,
// a cake whose members become device components or a chain whose members keep their identity,
// and selected aggregates are broken apart again; each is one step of the engine's undo list.
#include "app/FireworksApp.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalChainBuilder.h"
#include "definitions/UvalOwner.h"
#include "engine/FireworksEngineApi.h"
#include "values/LocalizedString.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

Result FireworksApp::makeAggregate(ShowId show, bool chain) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr || engine_->selectionSetEmpty(show)) return 1;
    // The new aggregate's own attributes: its category and its name in the page's language.
    const LocalizedString name(chain ? L"{Chain}" : L"{Cake}");
    UvalChainBuilder variation;
    variation.appendBinding(kwCategory,
                            Uval::initSymbol(internSymbol(chain ? L"shells" : L"cakes")));
    variation.appendBinding(kwName, Uval::initWcsValue(name.utf8Wcs));
    const UvalOwner variationTemplate(variation.chain());
    const UvalOwner cueMarkers(record->newEngineCueMarkerList());
    return noteEngineCommand(
        show, engine_->makeChain(show, CakeSobDefId, 0, variationTemplate.chain, showEndTu(show),
                                 cueMarkers.chain, record->settings().prefiresAlignedOnCueMarkers,
                                 chain));
}

Result FireworksApp::makeChain(ShowId show) {
    return makeAggregate(show, true);
}

Result FireworksApp::aggregateSelectedItemsAsCake(ShowId show) {
    return makeAggregate(show, false);
}

Result FireworksApp::breakApartCakeOrChain(ShowId show) {
    const OpenShow* record = openShowFor(show);
    if (record == nullptr || engine_->selectionSetEmpty(show)) return 1;
    const UvalOwner cueMarkers(record->newEngineCueMarkerList());
    return noteEngineCommand(
        show, engine_->breakApartCakeOrChain(show, CakeSobDefId, showEndTu(show), cueMarkers.chain,
                                             record->settings().prefiresAlignedOnCueMarkers));
}

Result FireworksApp::makeCakeCommand() {
    if (!mayEdit()) return 1;
    return aggregateSelectedItemsAsCake(engine_->activeShowId());
}

// The page's chain command, which the menus reach while the show plays as well.
Result FireworksApp::makeChainCommand() {
    return makeChain(engine_->activeShowId());
}

Result FireworksApp::breakApartCommand() {
    if (!mayEdit()) return 1;
    return breakApartCakeOrChain(engine_->activeShowId());
}
