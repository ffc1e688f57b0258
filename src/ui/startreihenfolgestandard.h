#pragma once

// The standard flight-order run from the main window: the menu command, the
// step timer, the progress shown in the status bar, and the hint that the
// round shown still lacks its flight order.

class TMainForm;

void StartreihenfolgeStandardAnbinden(TMainForm& Haupt);
