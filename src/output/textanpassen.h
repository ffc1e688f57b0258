#pragma once

// Drawing a text that has to fit a field of a score sheet or a label: the
// font is made smaller until the text fits, never is the text cut.

#include "foundation/canvas.h"
#include "foundation/l_str.h"

// Draws Text with its baseline at yPix (its top at yPix less 13/16 of its
// height), the font shrunk from Schrift.Hoehe until the text is at most Breite
// wide; shrinking stops at 1. MaxHoehe > 0 caps the height drawn. Invers draws
// the text in the background colour on a box of the text colour. Schrift is
// the canvas font on entry and again on return. Answers the height reached by
// shrinking, before the cap.
int VariableTextOut(Canvas& C, SchriftTyp& Schrift, int xPix, const u16& Text, bool Invers,
                    int MaxHoehe, int Breite, int yPix, FarbeTyp Hintergrund = FARBE_WEISS);

// The font height the shrinking above ends with, without drawing.
int PassendeSchrifthoehe(Canvas& C, SchriftTyp& Schrift, const u16& Text, int Breite);
