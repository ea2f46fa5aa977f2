// PcsTranslation: bringing the items of show files written by older versions to the current
// show-file format. Older versions kept a firework's firing notes, its manual pin assignment and
// some of its user data in its variation; the current format keeps them in the item's editInfo,
// a JSON object text.
#pragma once

#include "maths/Common.h"

class Uval;

// The current show-file version, as the application data of a show file states it. Versions are
// 32-bit reals and compared as such, so that a file of this version is never translated again.
inline constexpr float CurrentShowFileVersion = 2.08f;

// Translates the pcs (the element chain of a (sobInstance ...) item, which the owner holds) from
// the version to the current format, in place:
// - an editInfo string that does not begin with "{" is removed;
// - the variation's :manualAssignment and :notes are removed; below the current version notes
//   longer than two characters become the "firingNotes" binding, and a manual assignment whose
//   module address has a normal form becomes "assignedPinIndex" and "assignedIma";
// - an item that kept an editInfo object gets the firing notes added to it; one without gets a new
//   editInfo object, appended last, of the "mortarCaliber" and "trackIdentifier" bindings cut out
//   of its :userData object, the assignment and the notes, when any of them is there.
// Texts are JSON strings escaped as JSON; missing or differently typed bindings are left alone.
// Always 0.
Result translatePcsToCurrentFileFormat(Uval** pcs, float version);
