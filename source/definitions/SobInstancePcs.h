// Parsed config strings (pcs): how one placed item differs from its definition, as the element
// chain of a list headed by sobInstance. These build new pcs chains for the caller.
#pragma once

#include <cstdint>

class Uval;
struct Vec3;

// The pcs in its written order: sobInstance, [(:launchPosition p)], (sobDef N), (randomSeed S),
// [(editInfo t)], [(chainInfo t)], [(isFieldChain true)], (cueMarkerId C), (launchPosId L),
// [(parentSobInstanceId P)], [(childSobInstanceIdList ...)], [(variation ...)], then the extra
// entries. The children and extra chains are taken over; the variation is copied, and made a
// device-component variation for a member of a device (a parent, no field chain). Null or empty
// texts are left out.
Uval* NewSobInstancePcs(Uval* children, int32_t parentId, int32_t sobDefId, const Uval* variation,
                        int32_t launchPosId, int32_t cueMarkerId, bool isFieldChain,
                        const wchar_t* chainInfo, const wchar_t* editInfo, int32_t randomSeed,
                        const Vec3* launchPosition, Uval* extraEntries);
Uval* NewSobInstancePcsWithEntries(Uval* children, int32_t parentId, int32_t sobDefId,
                                   const Uval* variation, int32_t launchPosId, int32_t cueMarkerId,
                                   bool isFieldChain, const wchar_t* chainInfo,
                                   const wchar_t* editInfo, int32_t randomSeed, Uval* extraEntries);
Uval* NewSobInstancePcsAtPosition(Uval* children, int32_t parentId, int32_t sobDefId,
                                  const Uval* variation, int32_t launchPosId, int32_t cueMarkerId,
                                  bool isFieldChain, const wchar_t* chainInfo,
                                  const wchar_t* editInfo, int32_t randomSeed,
                                  const Vec3* launchPosition);
// Extra entries (:fountainSpeed s) then (:fountainAngle a).
Uval* NewSobInstancePcsWithFountainAim(Uval* children, int32_t parentId, int32_t sobDefId,
                                       const Uval* variation, int32_t launchPosId,
                                       int32_t cueMarkerId, bool isFieldChain,
                                       const wchar_t* chainInfo, const wchar_t* editInfo,
                                       int32_t randomSeed, const Vec3* launchPosition,
                                       float fountainSpeed, const Vec3& fountainAngle);
// Extra entry (:launchVelocity v).
Uval* NewSobInstancePcsWithLaunchVelocity(Uval* children, int32_t parentId, int32_t sobDefId,
                                          const Uval* variation, int32_t launchPosId,
                                          int32_t cueMarkerId, bool isFieldChain,
                                          const wchar_t* chainInfo, const wchar_t* editInfo,
                                          int32_t randomSeed, const Vec3* launchPosition,
                                          const Vec3& launchVelocity);

// Whether a pcs value can be a flag (kinds 1..10 and 12); its truth value is the flag's.
bool IsPcsFlagKind(const Uval& value);

// A deep copy of every element of the chain that is a list headed by a label symbol, in order.
Uval* LabelEntriesFromList(const Uval* chain);
