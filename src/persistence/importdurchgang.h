#pragma once

// One round of an overall ranking from the result of a single competition:
// every participant of the other competition file gets a score record in the
// chosen round holding his export points; participants not yet present are
// added.

#include "foundation/l_str.h"

struct WettbewerbType;

namespace TImportDurchgangForm {

// What an import did, for the user.
struct ImportDurchgangErgebnis {
  bool Ausgefuehrt = false;
  // Why nothing was imported, in German, naming the file; empty on success.
  u16 Meldung;
  int Neu = 0;           // participants added
  int Uebernommen = 0;   // participants whose round record was written
  int Uebersprungen = 0; // participants of the file without last name or number
  // The file had no result lines: its points were recalculated.
  bool Nachberechnet = false;
};

// Reads the competition file with the competition reader into a record of its
// own, takes the export points from its result lines (recalculating them when
// it has none) and writes them as round DurchgangNr of the competition; the
// file name becomes the round's import file. The competition is marked
// modified, its lists rebuilt and its points recalculated. A file that cannot
// be read or holds no participant, or a round outside the competition's
// rounds, changes nothing.
ImportDurchgangErgebnis DatenWettbewerbImportDurchgang(WettbewerbType* WettbewerbPtr,
                                                       const u16& ImportDateiName, int DurchgangNr);

} // namespace TImportDurchgangForm
