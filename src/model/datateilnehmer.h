#pragma once

// Participant records (also the entries of the pilot register), numbering of
// new participants and the participant clipboard.

#include <memory>

#include "foundation/l_str.h"
#include "model/teilnehmer.h"

struct WettbewerbType;

namespace TDataTeilnehmerForm {

// The clipboard of cut participants: one record and whether it holds one.
extern TeilnehmerType TeilnehmerZwischenablage;
extern bool TeilnehmerZwischenablageGueltig;

void Init(TeilnehmerListe& RootPtr);
void Done(TeilnehmerListe& RootPtr);

// A cleared record, not in any list.
std::unique_ptr<TeilnehmerType> TeilnehmerNew();
// Takes the record out of the list and releases it; nothing when it is not in
// the list. Links to it are left alone: use TeilnehmerEntfernen while a
// competition's links may point at it.
void TeilnehmerDelete(TeilnehmerListe& RootPtr, TeilnehmerType* TeilnehmerPtr);
// Removes every link of the competition that points at the record (order
// views, register view, group lists), then releases it from the participant
// list or the pilot register, whichever holds it.
void TeilnehmerEntfernen(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnehmerPtr);
// Every field to its default; the record keeps its place in its list.
void TeilnehmerClear(TeilnehmerType* TeilnehmerPtr);
void TeilnehmerClearDurchgRefly(TeilnehmerType* TeilnehmerPtr);
// Clears, for every participant of the competition, every moved flight that
// comes from round QuellDurchgNr or is flown in round ZielDurchgNr. Used when
// a new flight order is written for a round.
void DeleteReflyInRound(WettbewerbType* WettbewerbPtr, int QuellDurchgNr, int ZielDurchgNr);
// Copies every field except TeamschutzHelferAnz; the destination keeps its
// place in its list.
void TeilnehmerCopy(TeilnehmerType* TeilnehmerDestPtr, const TeilnehmerType* TeilnehmerSourcePtr);
// The first participant with this EdvNr; with FlagNewAndCreate a missing one
// is created cleared with this EdvNr at the front of the list.
TeilnehmerType* GetPtr(TeilnehmerListe& RootPtr, int TeilnehmerEdvNr, bool FlagNewAndCreate);

// Highest numbers among records with a last name; 0 for none.
int GetMaxEdvNr(const TeilnehmerListe& RootPtr);
int GetMaxStartNr(const TeilnehmerListe& RootPtr);
int GetMaxMeldungsNr(const TeilnehmerListe& RootPtr);
// Records with EdvNr > 0 and a last name.
int GetTeilnehmerAnzahl(const TeilnehmerListe& RootPtr);
// Records with a last name.
int GetAnzTeilnehmer(const TeilnehmerListe& RootPtr);
// Records with a last name and a place in the result.
int GetAnzTeilnehmerWertung(const TeilnehmerListe& RootPtr);
int GetAnzTeilnehmerWertungJugendlich(const TeilnehmerListe& RootPtr);
// Highest group number of round 1 among records with a last name.
int GetGruppenAnzahl(const TeilnehmerListe& RootPtr);
int GetJugendPlatzEdvNr(const TeilnehmerType* TeilnehmerPtr);
bool NamenSindGleich(const NameType* Name1Ptr, const NameType* Name2Ptr);
// The first participant whose name, last name first, equals the text
// regardless of letter case and surrounding blanks.
TeilnehmerType* GetTeilnehmerName(TeilnehmerListe& RootPtr, const u16& TeilnehmerName);
bool TeilnehmerIs2G4(const TeilnehmerType* TeilnehmerPtr);
void ClearManuellStartPlatzShift(TeilnehmerListe& TeilnRootPtr);

// Gives a record that is about to join the list the next free EdvNr, StartNr
// and MeldgNr (highest present + 1 each).
void NummeriereNeuenTeilnehmer(const TeilnehmerListe& RootPtr, TeilnehmerType* TeilnehmerPtr);

// Cutting: the participant goes to the clipboard and his record is vacated in
// place (EdvNr -1), keeping groups, start slots, refly slots, StartNr and
// MeldgNr so that his place in the flight order stays reserved.
void TeilnehmerAusschneiden(TeilnehmerType* TeilnehmerPtr);
// Pasting: a copy of the clipboard with fresh numbers at the front of the
// list, shown in row ZeilenNr of list SortList. Absent when the clipboard
// holds no participant.
TeilnehmerType* TeilnehmerEinfuegen(TeilnehmerListe& RootPtr, int SortList, int ZeilenNr);

} // namespace TDataTeilnehmerForm
