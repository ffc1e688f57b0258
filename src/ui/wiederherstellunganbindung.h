#pragma once

// The main window's side of the recovery copies: while the competition has
// unsaved changes a copy of it is kept up to date, and at start the copies a
// program left behind when it ended without saving are offered back.

#include <functional>

#include "foundation/l_str.h"

class TMainForm;

// Asks whether a recovery copy is to be taken back: true for
// "Wiederherstellen", false for "Verwerfen". Tests put their own answer here;
// empty means a message box with those two buttons.
std::function<bool(const u16& Text)>& WiederherstellungsFrage();

// Keeps the recovery copy of the window's competition up to date: on a timer
// of its own and whenever the competition is built, recalculated or torn
// down (a competition closed without saving takes its copy with it).
void WiederherstellungAnbinden(TMainForm& Haupt);

// Offers every recovery copy newer than its file, one after the other, until
// the user takes one back; that one becomes the current competition, marked
// modified. A copy the user declines is deleted. Never applied unasked.
void WiederherstellungAnbieten(TMainForm& Haupt);
