// DeviceComponents: the component list from which a device (a Cake, Chain or Group built by the
// page) is inserted: which definitions to load, fresh ids for the components, and the variation
// of a device's component.
#pragma once

#include <cstdint>

class Uval;

// The most components one device may have: a count above it gets no ids.
inline constexpr int32_t DeviceComponentsMax = 10000;

// One (id version) list of two ints per distinct definition id, in the order of the components
// (a repeated id keeps its first version); null for a list without a numeric numComponents, or
// whose components, (component i ... (zeb id version) ...), are not all there.
Uval* FireworkDefAndVersionListFromComponentList(const Uval* componentList);
// N ints from NextUniqueId, the first first; null when there is no numeric numComponents, or N
// is negative or above DeviceComponentsMax.
Uval* NewUniqueIdsForComponents(const Uval* componentList);
// Makes the variation, in place, that of a device component: :name "(device component)",
// :prefire 0.0 and :category fountains, without :productIdentifier, :vendorIdentifier or
// :userData. True when a :userData binding was removed.
bool MakeDeviceComponentVariation(Uval** variation);
