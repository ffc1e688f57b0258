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
