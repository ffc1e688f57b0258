#pragma once

// The pilot register: pilots known from earlier competitions, offered as
// suggestions when participants are typed and used to complete imported
// registrations. It hangs at the open competition (StammDatenRootPtr with the
// name links StammDatenNameRootPtr) and comes either from the built-in table
// or from the copy in the settings store:
//
//   StatusStammdaten      the synchronisation mode (ABGLEICH_…)
//   StammDaten\Count      the number of stored entries
//   StammDaten\Data0000…  one register line each (participant line layout 1 of
//                         format 3), in name order
//
// The register read last is kept parsed, so a reload from a store nobody
// changed since costs no reading at all.

#include <vector>

#include "foundation/l_str.h"
#include "model/teilnehmer.h"

struct WettbewerbType;

namespace DataStamm {

// Synchronisation modes. 0 uses the built-in table and stores nothing; the
// others use the stored copy.
inline constexpr int ABGLEICH_NIE = 0;         // built-in table, nothing stored
inline constexpr int ABGLEICH_NICHT = 1;       // stored copy, kept as it is
inline constexpr int ABGLEICH_MANUELL = 2;     // stored copy, merged by the user
inline constexpr int ABGLEICH_AUTOMATISCH = 3; // stored copy, every participant merged at close

// Stored entries read at most: a larger count is no count the program wrote.
inline constexpr int MAX_STAMMDATEN = 1000000;

// The built-in table. The program ships it empty: invented pilots would turn up
// as suggestions to real directors. Tests and tools install their own.
const std::vector<TeilnehmerType>& StammDatListe();
void SetStammDatListe(std::vector<TeilnehmerType> Liste);

// The stored mode; anything outside 0-3, or none, reads as 0.
int DatenStammAbgleichReadRegistry();
void DatenStammAbgleichWriteRegistry(int AbgleichStatus);
// A stored register with at least one entry exists.
bool DatenStammInRegistry();
// The register in memory came from the built-in table.
bool DatenStammRom();
// Stored entries the last reading of the stored register left out because
// they hold no pilot (no last name, such as an entry of nothing but a line
// break); 0 for the built-in table. The message for the user, empty when none.
int DatenStammUebergangen();
u16 DatenStammUebergangenText();

// Replace the competition's register by the built-in table / the stored copy.
void DatenStammLoadRom(WettbewerbType* WettbewerbPtr);
void DatenStammReadRegistry(WettbewerbType* WettbewerbPtr);
// Stores the register (with UsageData 3 after merging every participant);
// false when the settings store could not be written.
bool DatenStammWriteRegistry(WettbewerbType* WettbewerbPtr, int UsageData);
// Merges one participant into the register: updates the entry of the same
// title, first and last name unless it holds a later participation, else adds
// one. The entry, or null when the participant lacks a first or last name.
TeilnehmerType* DatenStammFuegeEin(WettbewerbType* WettbewerbPtr,
                                   const TeilnehmerType* TeilnehmerPtr);
// The register fields of Source into Dest (names, club, channels, origin,
// youth, dates, helpers, models, association); numbering and results stay.
void CopyStammdaten(TeilnehmerType* DestPtr, const TeilnehmerType* SourcePtr);
// TeilnehmerAusStammDat of every entry: a participant of the competition has
// the same last name, first name, title and club (each trimmed).
void MarkTeilnehmerInStammDaten(WettbewerbType* WettbewerbPtr);

// The reload of every recalculation: the stored copy unless the mode is 0 or
// nothing is stored, else the built-in table.
void DatenStammLaden(WettbewerbType* WettbewerbPtr);
// Closing a competition: in modes 1-3 the register goes to the store (in
// mode 3 after merging every participant). False when that failed.
bool DatenStammBeimSchliessen(WettbewerbType* WettbewerbPtr);

// --- the register dialog's commands; each reaches the store at once ---

// Which of the dialog's buttons a mode allows.
struct Knoepfe {
  bool Abgleichen = false;    // merge the participants
  bool Zuruecksetzen = false; // back to the built-in table
  bool Loeschen = false;      // delete the selected entry
};
Knoepfe DatenStammKnoepfe(int AbgleichStatus);

// Stores the mode and switches the register's source when the mode wants the
// other one (storing the current register first when leaving the stored copy).
bool DatenStammModusSetzen(WettbewerbType* WettbewerbPtr, int AbgleichStatus);
// Merges every participant and stores the register.
bool DatenStammAbgleichen(WettbewerbType* WettbewerbPtr);
// Removes one entry and stores the register (modes 1-3).
bool DatenStammEintragLoeschen(WettbewerbType* WettbewerbPtr, TeilnehmerType* EintragPtr);
// Replaces the register by the built-in table and stores it (modes 1-3).
bool DatenStammZuruecksetzen(WettbewerbType* WettbewerbPtr);

// The entries the dialog lists, in register order: all but those whose name
// (last name first) and club equal a participant's.
std::vector<TeilnehmerType*> DatenStammAnzeige(WettbewerbType* WettbewerbPtr);
// The entry with this name text (last name first, as the dialog and the grids
// show it), compared without regard to surrounding blanks; null when none.
TeilnehmerType* DatenStammSuche(WettbewerbType* WettbewerbPtr, const u16& NameStr);

// Forgets the parsed register and the module state (tests).
void DatenStammZustandZuruecksetzen();

} // namespace DataStamm
