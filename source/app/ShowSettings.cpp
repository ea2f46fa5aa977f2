// ShowSettings: one table of the switches and their names serves writing and reading.
#include "app/ShowSettings.h"

#include <array>

#include "definitions/UvalChainBuilder.h"
#include "values/AttributeList.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

// Ties a binding's name to the switch it stands for. The name is held as the address of the symbol
// variable, so the table can be constant while the symbol itself is looked up at each use.
struct SettingRow {
    Symbol** name;
    bool ShowSettings::*value;
};

// The order of the rows is the order in the file. A new switch needs a row here, or it is neither
// written nor read.
constexpr std::array kSettings{
    SettingRow{&symRandomnessInBurstTimes, &ShowSettings::randomnessInBurstTimes},
    SettingRow{&symHeightsConstrainedByCaliber, &ShowSettings::heightsConstrainedByCaliber},
    SettingRow{&symVoiceCuesFireOnNumber, &ShowSettings::voiceCuesFireOnNumber},
    SettingRow{&symPrefiresAlignedOnCueMarkers, &ShowSettings::prefiresAlignedOnCueMarkers},
    SettingRow{&symFiringSystemUnitAddressesInVoiceCues,
               &ShowSettings::firingSystemUnitAddressesInVoiceCues},
    SettingRow{&symDefaultLetterAddressing, &ShowSettings::defaultLetterAddressing},
    SettingRow{&symSequentialAddressing, &ShowSettings::sequentialAddressing},
};

}  // namespace

void ShowSettings::appendBindings(UvalChainBuilder& bindings) const {
    for (const SettingRow& row : kSettings) {
        bindings.appendBinding(*row.name, Uval::initBool(this->*row.value));
    }
}

void ShowSettings::readBindings(const Uval* bindings) {
    for (const SettingRow& row : kSettings) {
        // The present value is passed as the fallback, so a switch that is on stays on when the
        // bindings do not name it.
        this->*row.value = attributeTruthValue(bindings, *row.name, this->*row.value);
    }
}
