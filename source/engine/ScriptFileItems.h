// ScriptFileItems: what the page lists of the items of a show text or of the copy buffer: per
// item its ignition time, launch position, chain role, parent reference, angle, product, state,
// category and caliber, as a list of bindings.
#pragma once

#include "maths/Common.h"

class Uval;

// One list of bindings per item of the tree's launches, in file order, into out (a new chain of
// lists the caller frees; null for no items): (ignitionTu t), [(launchPosName "name")],
// [(isNonDeviceFieldChainComponent true)], [(parentSobInstanceRef r)], [(isFieldChain true)],
// [(angle degrees)], [(productIdentifier "text")], [(perInstanceState "text")],
// (categoryEnum category), (caliberString "text"). The names come from the launch-position list
// (position id name) of the tree's show, which may be null. Groups whose time is no number are
// passed over. Always 0.
Result newScriptFileItems(Uval** out, const Uval* tree, const Uval* launchPositions);
