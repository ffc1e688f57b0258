#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn at run time so that no image file has to be
// found next to the program.

// Size of the welcome picture.
inline constexpr int WILLKOMMEN_BREITE = 736;
inline constexpr int WILLKOMMEN_HOEHE = 405;

// The status lamp: 0 saved, 1 unsaved changes, 2 saved but the parallel copy
// is missing.
QPixmap StatusLampenBild(int Zustand, int Groesse);

// The picture of the welcome window: a glider over hills in the evening sky.
QPixmap WillkommensBild();

// The window and application icon.
QIcon ProgrammIcon();
