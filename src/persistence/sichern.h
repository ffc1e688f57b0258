#pragma once

// Saving the current competition and the save prompt before it is closed,
// without the windows that ask.

#include <functional>

#include "foundation/l_str.h"

struct WettbewerbType;

// The folder, the file name without extension with every blank made "_", and
// ".wtb".
u16 FormatFileName(const u16& FileNameStr);

// The save command: marks the competition modified, normalises its file name
// and writes it in the given format. True when the file was written.
bool Sichern(WettbewerbType* WettbewerbPtr, int FormatNr);

// Save-as once the dialog chose a name: the name (with ".wtb") becomes the
// competition's file when its folder exists, and the file type chosen in the
// dialog (1 first) gives the format: 1 the current one, 2 format 2, 3 format
// 1. False when the folder does not exist or the file was not written.
bool SichernUnter(WettbewerbType* WettbewerbPtr, const u16& GewaehlterName, int DateiTyp);

// What the parallel-save dialog's "Ok" takes over: the path (made a ".wtb"
// file) and the two switches; the competition is marked modified. This is the
// director's confirmation on this computer: a parallel copy switched on here
// is written from now on.
void ParallelSicherungUebernehmen(WettbewerbType* WettbewerbPtr, const u16& Pfad, bool Parallel,
                                  bool History);

// Answers of the save prompt.
inline constexpr int SPEICHERN_WARTEN = 0;
inline constexpr int SPEICHERN_JA = 1;
inline constexpr int SPEICHERN_ALLE = 2;
inline constexpr int SPEICHERN_NEIN = 3;
inline constexpr int SPEICHERN_KEINEN = 4;
inline constexpr int SPEICHERN_ABBRUCH = 5;
inline constexpr int SPEICHERN_RUHE = 6;

namespace TSaveAllWettbewerbForm {

// Asks the user: competition name and date text, the number of files.
using FrageFunktion = std::function<int(const u16& WettName, const u16& WettDatum, int AnzDat)>;

// The save prompt before the competition is closed. Without a competition or
// changes nothing is asked (SPEICHERN_RUHE). Otherwise Frage answers; "save"
// writes the file in its own format. Returns SPEICHERN_ABBRUCH when the
// closing must stop - the user cancelled, or the file could not be written
// (closing then would lose the changes) - and SPEICHERN_RUHE when it may go on.
int SaveAllWettbewerb(WettbewerbType* WettbewerbPtr, const FrageFunktion& Frage);

} // namespace TSaveAllWettbewerbForm
