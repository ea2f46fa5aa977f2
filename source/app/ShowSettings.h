// ShowSettings: the switches of a show that the application keeps beside the engine's show and
// writes into the show file's application data, under these names.
#pragma once

class Uval;
class UvalChainBuilder;

struct ShowSettings {
    bool randomnessInBurstTimes = false;
    bool heightsConstrainedByCaliber = false;
    bool voiceCuesFireOnNumber = false;
    bool prefiresAlignedOnCueMarkers = false;
    bool firingSystemUnitAddressesInVoiceCues = false;
    bool defaultLetterAddressing = false;
    bool sequentialAddressing = false;

    // A new show's settings: every switch off.
    void setDefaults() { *this = ShowSettings{}; }
    // One (name value) binding per switch, in the file's order.
    void appendBindings(UvalChainBuilder& bindings) const;
    // The switches that the bindings name; the others keep their values.
    void readBindings(const Uval* bindings);
};
