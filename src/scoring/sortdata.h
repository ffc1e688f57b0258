#pragma once

// Ordering of a competition: the rebuild of rounds, groups and their link
// lists from the participants' assignments, the ordered participant lists and
// the sort mode chosen for each kind of list.

#include <cstdint>

#include "model/liste.h"
#include "model/sortkonstanten.h"
#include "model/wettbewerb.h"

// Mode actually used when a list asks for a mode: row = sort list (0..9),
// column = requested mode (0..10). Lists other than the flight-order list show
// start and result order of the active round only; the refly list shows refly
// groups for any start-order request.
extern const Feld<Feld<std::uint8_t, 0, MAX_SORT>, 0, MAX_SORTLIST> SortAlias;

namespace TSortDataForm {

// Installs the group builder into the model, so that
// TVerkettungDurchgangForm::NeuVerkettungGruppen rebuilds the groups with the
// result and start side below. Done at program start; linking this module
// installs it as well, so calling it again is harmless.
void Init();

// Rebuilds rounds, groups, group links and every ordered participant list;
// keeps DurchgangEingeteilt, DurchgangGeflogen and MaxRohPunkte of rounds and
// groups that exist before and after. The last step of every recalculation.
void SortAll(WettbewerbType* Wettbewerb);

// The mode used for a list: the stored one, start number instead of the
// flight order when the competition has no group start, mapped by SortAlias.
int GetSort(const WettbewerbType* Wettbewerb, int SortListenIndex);
// Stores the mode the list uses for the requested one.
void SetSort(WettbewerbType* Wettbewerb, int SortListenIndex, int Sort);

// Gives every start link without a slot (below 1) the first free slot of its
// group; in a refly group only when the participant has no refly slot yet,
// which then receives the new slot.
void VerteileStartPlaetze(WettbewerbType* Wettbewerb);

// The participant's score record of the round, found through the normal
// groups whose result members hold him; with Neu the result score link and
// the record are created when missing.
WertungType* GetWertungPtr(WettbewerbType* Wettbewerb, DurchgangType* Durchgang,
                           int TeilnehmerEdvNr, bool Neu);
// The score record linked for the participant in the start score links of
// normal group GruppeNr of round DurchgangNr.
WertungType* GetWertungInGruppePtr(WettbewerbType* Wettbewerb, int DurchgangNr, int GruppeNr,
                                   int TeilnehmerEdvNr);
// The participant's start slot in group (GruppeNr, ReflyOrder) of the round.
// A missing slot is filled from his assignment; round, group and start link
// are created when his assignment places him there but the index does not
// show it yet. -1 when he has no slot there.
int GetTeilnehmerStartPlatzNr(WettbewerbType* Wettbewerb, TeilnehmerType* Teilnehmer,
                              int DurchgangNr, int GruppeNr, int ReflyOrder);
// The first participant with EdvNr > 0 and this start number, in participant
// list order.
TeilnehmerType* GetTeilnehmerStartNr(WettbewerbType* Wettbewerb, int StartNr);

// The smallest slot from 1 upward that no start link of the group uses.
int GetFreienStartPlatz(const GruppeType* Gruppe);

} // namespace TSortDataForm

// Result side of every group: members by start slot, their score records, the
// classic refly groups built from refly score records.
namespace TSortDataErgebnisForm {
void NeuVerkettungGruppen(WettbewerbType* Wettbewerb);
} // namespace TSortDataErgebnisForm

// Start side of every group: who flies where, including flights moved in from
// another round, and the score records flown there. Runs after the result
// side.
namespace TSortDataStartForm {
void NeuVerkettungGruppen(WettbewerbType* Wettbewerb);
} // namespace TSortDataStartForm

namespace TSortDataTeilnehmerForm {

// Each rebuilds one ordered list of links to the participants (all records of
// the participant list, vacated ones included; traversals skip those).
void SortTeilnehmerMeldNr(WettbewerbType* Wettbewerb);  // MeldgNr ascending
void SortTeilnehmerStartNr(WettbewerbType* Wettbewerb); // StartNr ascending
void SortTeilnehmerNamen(WettbewerbType* Wettbewerb);   // name text, code units
void SortTeilnehmerPlatz(WettbewerbType* Wettbewerb);   // final classification
void SortTeilnehmerTeam(WettbewerbType* Wettbewerb);    // team place
// The pilot register's name list: with NurNamen by name text, otherwise the
// most recent participation first, then by name text.
void SortStammDatenNamen(WettbewerbType* Wettbewerb, bool NurNamen);

} // namespace TSortDataTeilnehmerForm

// Comparisons of the ordered lists: true when the new participant N is put
// before the existing participant E. Equal keys keep insertion order.
bool CompareIsSmaller(int Sort, const TeilnehmerType* N, const TeilnehmerType* E);
// Final classification: finalists by fly-off place, then preliminary place,
// participants without a place last. Jugend compares the youth places.
bool PruefeVorgaengerTeilnehmerSortPlatz(const TeilnehmerType* N, const TeilnehmerType* E,
                                         bool Jugend);
bool PruefeVorgaengerTeilnehmerSortTeam(const TeilnehmerType* N, const TeilnehmerType* E);
bool StammdatenTeinehmer1KommtVorTeilnehmer2(const TeilnehmerType* N, const TeilnehmerType* E);
// Puts a new link for the participant into the ordered list before the first
// link it comes before (by CompareIsSmaller), else at the end.
TeilnehmerLinkType* SortEin(TeilnehmerLinkListe& RootPtr, TeilnehmerType* Teilnehmer, int Sort);
