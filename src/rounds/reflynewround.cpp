/*
 * Moves pilots between start places, groups and rounds, and works out which flight a grid cell
 * stands for. A flight moved to another round is kept as an entry in the pilot's ReflyDurchg with
 * its round of origin, target round, group and start place, while his own Gruppe and Startplatz
 * for the origin stay stored but no longer count. For a drag, LeseAblage turns two cells into
 * flights, GetZiehHinweis gives the hint text and TeilnehmerMove carries the move out. Moves of
 * refly order 0 change only the pilot's data, so the start links show the old state until SortAll
 * has run.
 */
#include "rounds/reflynewround.h"

#include <algorithm>
#include <vector>

#include "model/datadef.h"
#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "scoring/sortdata.h"

namespace {

// The per-round arrays of a pilot, such as Gruppe and Startplatz, are indexed only with numbers
// that pass such a check.
bool IstRunde(int r) {
  return r >= 1 && r <= MAX_DURCHGAENGE;
}

bool IstVorrunde(const WettbewerbType* w, int r) {
  return w && r >= 1 && r <= w->AnzVorrunden;
}

// Whether the participant's own flight of the round flies in another round.
bool EigenerFlugVerschoben(const TeilnehmerType& t, int r) {
  // Free entries have origin 0 and so match no real round.
  for (const ReflyDurchgType& e : t.ReflyDurchg)
    if (e.UrsprDurchg == r) return true;
  return false;
}

// The origin check leaves out free entries, which would otherwise be compared with their zero
// values.
bool IstVerschobenNach(const ReflyDurchgType& e, int r, int g) {
  return e.UrsprDurchg >= 1 && e.ZielDurchg == r && e.GruppeNr == g;
}

// Only looks up: a missing round or group gives null and nothing is created. k is the refly order,
// 0 for the ordinary groups.
GruppeType* FindeGruppe(WettbewerbType* w, int r, int g, int k) {
  if (!w) return nullptr;
  DurchgangType* d = TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, r, false);
  return d ? TDataGruppeForm::GetPtr(d->GruppeRootPtr, g, k, false) : nullptr;
}

// Pilots without a number or last name are treated as not present, so their cells read as empty.
bool Sichtbar(const TeilnehmerType* t) {
  return t && t->EdvNr > 0 && !t->Name.NachnameStr.empty();
}

} // namespace

namespace TReflyNewRoundForm {

// Finds the first ReflyDurchg entry that fits, where a negative round number matches anything. (3,
// -1) asks where the flight of round 3 went, and (0, 0) finds a free entry, which is how
// TeilnehmerDurchgang moves get theirs. Entries count from 1, and -1 means none.
int TeilnehmerDurchgReflyActive(const TeilnehmerType* TeilnehmerPtr, int DurchgNrUrspr,
                                int DurchgNrZiel) {
  if (!TeilnehmerPtr) return -1;
  for (int k = 1; k <= REFLY_DURCHG_COUNT; ++k) {
    const ReflyDurchgType& e = TeilnehmerPtr->ReflyDurchg[k];
    if ((DurchgNrUrspr < 0 || e.UrsprDurchg == DurchgNrUrspr) &&
        (DurchgNrZiel < 0 || e.ZielDurchg == DurchgNrZiel))
      return k;
  }
  return -1;
}

// Gathers the flights the pilot really flies in the round: his own one unless it was moved away,
// then those moved in from other rounds. If his flight of round 3 went to round 5 and that of
// round 2 came to round 3, round 3 yields just the latter, in position 1.
void GetTeilnehmerGruppeUndStartPlatz(const TeilnehmerType* TeilnehmerPtr, int DurchgangNr,
                                      StartSlotType& StartSlot) {
  StartSlot = StartSlotType{};
  if (!TeilnehmerPtr || !IstRunde(DurchgangNr)) return;
  const TeilnehmerType& t = *TeilnehmerPtr;
  int i = 1;
  if (!EigenerFlugVerschoben(t, DurchgangNr))
    StartSlot.Position[i++] = {DurchgangNr, t.Gruppe[DurchgangNr], t.Startplatz[DurchgangNr],
                               false};
  // Position is filled from 1 to 4, so beside his own flight there is room for three moved ones;
  // further entries are left out.
  for (const ReflyDurchgType& e : t.ReflyDurchg)
    if (e.UrsprDurchg >= 1 && e.ZielDurchg == DurchgangNr && i <= 4)
      StartSlot.Position[i++] = {DurchgangNr, e.GruppeNr, e.StartPlatzNr, true};
}

// A moved flight in the same group overrides his own, and among several the last entry wins. The
// answer is -1 when he does not fly there.
int GetTeilnehmerStartPlatz(const TeilnehmerType* TeilnehmerPtr, int DurchgangNr, int GruppeNr) {
  if (!TeilnehmerPtr || !IstRunde(DurchgangNr)) return -1;
  const TeilnehmerType& t = *TeilnehmerPtr;
  int slot = -1;
  if (!EigenerFlugVerschoben(t, DurchgangNr) && t.Gruppe[DurchgangNr] == GruppeNr)
    slot = t.Startplatz[DurchgangNr];
  for (const ReflyDurchgType& e : t.ReflyDurchg)
    if (IstVerschobenNach(e, DurchgangNr, GruppeNr)) slot = e.StartPlatzNr;
  return slot;
}

int GetTeilnehmerStartPlatzAnyRefly(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnehmerPtr,
                                    int ReflyOrder, int GruppeNr, int DurchgangNr) {
  // Ordinary start places are read from the pilot's own data, which is current even before a
  // rebuild; those of a refly group come from the group's start links.
  if (ReflyOrder <= 0) return GetTeilnehmerStartPlatz(TeilnehmerPtr, DurchgangNr, GruppeNr);
  GruppeType* g = FindeGruppe(WettbewerbPtr, DurchgangNr, GruppeNr, ReflyOrder);
  if (!g || !TeilnehmerPtr) return -1;
  for (const TeilnehmerLinkType& l : g->StartTeilnLinkRootPtr)
    if (l.TeilnehmerPtr == TeilnehmerPtr) return l.StartPlatzNr;
  return -1;
}

// Takes the first flight with a start place, his own before moved ones, whereas
// GetTeilnehmerStartPlatz lets the last match win.
int GetTeilnehmerStartPlatzInGruppe(const TeilnehmerType* TeilnehmerPtr, int DurchgangNr,
                                    int GruppeNr) {
  StartSlotType s;
  GetTeilnehmerGruppeUndStartPlatz(TeilnehmerPtr, DurchgangNr, s);
  for (const StartPositionType& p : s.Position)
    if (p.StartPlatz != -1 && p.GruppeNr == GruppeNr) return p.StartPlatz;
  return -1;
}

// Counts a flight even if its start place is -1. The moves use it both to confirm the source and
// to keep a pilot from flying twice in one group.
bool HatStartInGruppe(const TeilnehmerType* TeilnehmerPtr, int DurchgangNr, int GruppeNr) {
  StartSlotType s;
  GetTeilnehmerGruppeUndStartPlatz(TeilnehmerPtr, DurchgangNr, s);
  for (const StartPositionType& p : s.Position)
    if (p.DurchgangNr == DurchgangNr && p.GruppeNr == GruppeNr) return true;
  return false;
}

// Answers from the start links, so after a change to a pilot's data it shows the old occupant
// until SortAll has run.
TeilnehmerType* GetTeilnehmerPtrAmStartplatz(WettbewerbType* WettbewerbPtr, int DurchgangNr,
                                             int GruppeNr, int StartPlatzNr, int ReflyOrder) {
  if (DurchgangNr <= 0 || GruppeNr <= 0 || StartPlatzNr <= 0 || ReflyOrder < 0) return nullptr;
  GruppeType* g = FindeGruppe(WettbewerbPtr, DurchgangNr, GruppeNr, ReflyOrder);
  if (!g) return nullptr;
  for (const TeilnehmerLinkType& l : g->StartTeilnLinkRootPtr)
    if (l.StartPlatzNr == StartPlatzNr && l.TeilnehmerPtr) return l.TeilnehmerPtr;
  return nullptr;
}

// A group that does not exist reaches GetFreienStartPlatz as null, for example when a pilot is
// dropped into a group one beyond the existing ones.
int TeilnehmerGetFreienStartPlatzInGruppe(WettbewerbType* WettbewerbPtr, int DurchgangNr,
                                          int GruppenNr, int ReflyOrder) {
  return TSortDataForm::GetFreienStartPlatz(
      FindeGruppe(WettbewerbPtr, DurchgangNr, GruppenNr, ReflyOrder));
}

// Looks for the record linked in the group first, and only creates one when FlagNewData is set.
// For a flight of round 2 flown in round 5 the record asked for is that of round 2, so the points
// do not end up in round 5.
WertungType* GetWertungDurchgReflyPtr(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnehmerPtr,
                                      int DurchgangNr, int GruppeNr, bool FlagNewData) {
  if (!WettbewerbPtr || !TeilnehmerPtr) return nullptr;
  WettbewerbType& w = *WettbewerbPtr;
  if (WertungType* s =
          TSortDataForm::GetWertungInGruppePtr(&w, DurchgangNr, GruppeNr, TeilnehmerPtr->EdvNr))
    return s;
  if (!FlagNewData || !IstRunde(DurchgangNr)) return nullptr;
  // A moved flight is scored with its round of origin; its record is that
  // round's record, which may already exist without being linked here yet.
  for (const ReflyDurchgType& e : TeilnehmerPtr->ReflyDurchg)
    if (IstVerschobenNach(e, DurchgangNr, GruppeNr) && IstRunde(e.UrsprDurchg))
      return TDataWertungForm::GetPtr(w.WertungRootPtr, e.UrsprDurchg, TeilnehmerPtr->EdvNr, 0,
                                      true);
  // No moved flight fits, so it is the pilot's ordinary record of this round.
  return TDataWertungForm::GetPtr(w.WertungRootPtr, DurchgangNr, TeilnehmerPtr->EdvNr, 0, true);
}

void DeleteReflyInRound(WettbewerbType* WettbewerbPtr, int QuellDurchgNr, int ZielDurchgNr) {
  TDataTeilnehmerForm::DeleteReflyInRound(WettbewerbPtr, QuellDurchgNr, ZielDurchgNr);
}

// Changes the flight in group GruppeNr; a new group or start place of 0 or less leaves that value
// as it is. TeilnehmerMoveWithinGroup relies on this by passing 0 as the new group.
void SetTeilnehmerGruppeUndStartPlatz(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnehmerPtr,
                                      int DurchgangNr, int GruppeNr, int GruppeNeuNr,
                                      int StartPlatzNeuNr, int ReflyOrder) {
  if (!WettbewerbPtr || !TeilnehmerPtr || !IstRunde(DurchgangNr)) return;
  TeilnehmerType& t = *TeilnehmerPtr;
  const int r = DurchgangNr;
  // In a refly group the new start place goes into both the link and the pilot's refly slot, which
  // have to agree. GruppeNeuNr plays no part.
  if (ReflyOrder > 0) {
    if (StartPlatzNeuNr <= 0) return;
    GruppeType* g = FindeGruppe(WettbewerbPtr, r, GruppeNr, ReflyOrder);
    if (!g) return;
    for (TeilnehmerLinkType& l : g->StartTeilnLinkRootPtr)
      if (l.TeilnehmerPtr == TeilnehmerPtr) l.StartPlatzNr = StartPlatzNeuNr;
    t.StartplatzRefly[r] = StartPlatzNeuNr;
    return;
  }
  // A flight that was moved away must not be changed through its old group, even though that
  // number is still stored.
  if (!EigenerFlugVerschoben(t, r) && t.Gruppe[r] == GruppeNr) {
    if (GruppeNeuNr > 0) t.Gruppe[r] = GruppeNeuNr;
    if (StartPlatzNeuNr > 0) {
      t.Startplatz[r] = StartPlatzNeuNr;
      t.StartPlatzFlyOffManu[r] = true;
    }
  }
  for (ReflyDurchgType& e : t.ReflyDurchg)
    if (IstVerschobenNach(e, r, GruppeNr)) {
      if (GruppeNeuNr > 0) e.GruppeNr = GruppeNeuNr;
      if (StartPlatzNeuNr > 0) e.StartPlatzNr = StartPlatzNeuNr;
    }
}

// Shifts the pilot by as many start places as rows lie between the two cells. From place 4, a drag
// from row 7 to row 5 gives place 2. If that place is free only he moves; if it is taken, the
// pilots in between close up by one.
bool TeilnehmerMoveWithinGroup(WettbewerbType* WettbewerbPtr, int DurchgNrFrom, int GruppeNr,
                               TeilnehmerType* TeilnMovePtr, int FromIndex, int ToIndex,
                               int ReflyOrder) {
  if (!WettbewerbPtr || !TeilnMovePtr) return false;
  const int r = DurchgNrFrom, g = GruppeNr, k = ReflyOrder;
  const int c = GetTeilnehmerStartPlatzAnyRefly(WettbewerbPtr, TeilnMovePtr, k, g, r);
  if (c < 1) return false;
  const int e = c + (ToIndex - FromIndex);
  if (e < 1) return false;
  // Nothing to write, yet it counts as done, so TeilnehmerMove still goes through its rebuild.
  if (e == c) return true;
  TeilnehmerType* belegt = GetTeilnehmerPtrAmStartplatz(WettbewerbPtr, r, g, e, k);
  if (belegt && belegt != TeilnMovePtr) {
    // New slots are worked out from the links before any is written: the
    // links still show the old slots while the pilots get their new ones.
    struct Neu {
      TeilnehmerType* Teilnehmer;
      int Slot;
    };
    std::vector<Neu> neu;
    if (GruppeType* gr = FindeGruppe(WettbewerbPtr, r, g, k))
      for (const TeilnehmerLinkType& l : gr->StartTeilnLinkRootPtr) {
        if (!l.TeilnehmerPtr || l.TeilnehmerPtr == TeilnMovePtr) continue;
        const int f = l.StartPlatzNr;
        // Upwards from 4 to 2, the pilots on 2 and 3 go to 3 and 4.
        if (e < c && f >= e && f <= c - 1) neu.push_back({l.TeilnehmerPtr, f + 1});
        // Downwards from 2 to 4, the pilots on 3 and 4 go to 2 and 3.
        if (e > c && f >= c + 1 && f <= e) neu.push_back({l.TeilnehmerPtr, f - 1});
      }
    for (const Neu& n : neu)
      if (n.Slot >= 1)
        SetTeilnehmerGruppeUndStartPlatz(WettbewerbPtr, n.Teilnehmer, r, g, 0, n.Slot, k);
  }
  SetTeilnehmerGruppeUndStartPlatz(WettbewerbPtr, TeilnMovePtr, r, g, 0, e, k);
  return true;
}

bool TeilnehmerMoveToGroup(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnFromPtr,
                           int GruppenNrFrom, int GruppenNrTo, int DurchgangNr, int ReflyOrder) {
  if (!WettbewerbPtr || !TeilnFromPtr || !IstRunde(DurchgangNr) || GruppenNrTo < 1) return false;
  // A refly group is one per refly order; a pilot cannot change it by a move.
  if (ReflyOrder > 0) return false;
  // One pilot may have several flights in a round, but not two in the same group, where group
  // number and pilot would no longer tell them apart.
  if (HatStartInGruppe(TeilnFromPtr, DurchgangNr, GruppenNrTo)) return false;
  if (!HatStartInGruppe(TeilnFromPtr, DurchgangNr, GruppenNrFrom)) return false;
  // The free place is taken from the target group's links; an answer of 0 or less would leave the
  // pilot on his old number.
  const int s = TeilnehmerGetFreienStartPlatzInGruppe(WettbewerbPtr, DurchgangNr, GruppenNrTo, 0);
  SetTeilnehmerGruppeUndStartPlatz(WettbewerbPtr, TeilnFromPtr, DurchgangNr, GruppenNrFrom,
                                   GruppenNrTo, s, 0);
  return true;
}

// Moves one flight into another round in one of three ways: back to its round of origin, on from
// one foreign round to the next, or away from home for the first time. The choice depends on which
// flight stands in the source group. Nothing is changed when false is returned.
bool TeilnehmerMoveDurchgang(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnFromPtr,
                             int DurchgNrFrom, int GruppenNrFrom, int DurchgNrTo, int GruppenNrTo) {
  if (!WettbewerbPtr || !TeilnFromPtr || !IstRunde(DurchgNrFrom) || !IstRunde(DurchgNrTo) ||
      DurchgNrFrom == DurchgNrTo || GruppenNrTo < 1)
    return false;
  TeilnehmerType& t = *TeilnFromPtr;
  if (HatStartInGruppe(&t, DurchgNrTo, GruppenNrTo)) return false;
  if (!HatStartInGruppe(&t, DurchgNrFrom, GruppenNrFrom)) return false;
  const int s = TeilnehmerGetFreienStartPlatzInGruppe(WettbewerbPtr, DurchgNrTo, GruppenNrTo, 0);

  // Only the flight that was dragged counts: the one in the pressed group.
  // His own flight there is no moved one, even when another flight of his
  // was moved into the same round.
  const bool eigenerDort =
      !EigenerFlugVerschoben(t, DurchgNrFrom) && t.Gruppe[DurchgNrFrom] == GruppenNrFrom;
  ReflyDurchgType* gezogen = nullptr;
  if (!eigenerDort)
    for (ReflyDurchgType& e : t.ReflyDurchg)
      if (IstVerschobenNach(e, DurchgNrFrom, GruppenNrFrom)) gezogen = &e;

  // Back in its own round the flight needs no entry: clearing it makes the pilot's own group and
  // start place count again, so these take the target values. A flight of round 2 that stood in
  // round 4 ends up as an ordinary flight of round 2.
  if (gezogen && gezogen->UrsprDurchg == DurchgNrTo) {
    *gezogen = ReflyDurchgType{};
    t.Gruppe[DurchgNrTo] = GruppenNrTo;
    t.Startplatz[DurchgNrTo] = s;
    t.StartPlatzFlyOffManu[DurchgNrTo] = true;
    return true;
  }
  // The origin stays as it was, so the score still belongs to the first round. An entry from 2 to
  // 4 dropped on round 5 becomes one from 2 to 5.
  if (gezogen) {
    gezogen->ZielDurchg = DurchgNrTo;
    gezogen->GruppeNr = GruppenNrTo;
    gezogen->StartPlatzNr = s;
    return true;
  }
  // Each moved flight takes one of the REFLY_DURCHG_COUNT entries; with none free the move is
  // refused.
  const int frei = TeilnehmerDurchgReflyActive(&t, 0, 0);
  if (frei < 1) return false;
  t.ReflyDurchg[frei] = {DurchgNrFrom, DurchgNrTo, GruppenNrTo, s};
  return true;
}

// Carries out a drag already read by LeseAblage. Within a round it goes by the groups; between
// rounds it needs a grid whose columns matter, refly order 0 and two preliminary rounds.
bool TeilnehmerMove(WettbewerbType* WettbewerbPtr, DragAndDropTeilnMoveType* TeilnMovePtr) {
  if (!WettbewerbPtr || !TeilnMovePtr || !TeilnMovePtr->MouseDownTeilnPtr) return false;
  WettbewerbType* w = WettbewerbPtr;
  const DragAndDropTeilnMoveType& m = *TeilnMovePtr;
  TeilnehmerType* t = m.MouseDownTeilnPtr;
  const int rVon = m.MouseDownDurchgang, rNach = m.MouseUpDurchgang;
  bool ok = false;
  if (rVon == rNach) {
    if (m.MouseDownGruppe == m.MouseUpGruppe)
      ok = TeilnehmerMoveWithinGroup(w, rVon, m.MouseDownGruppe, t, m.MouseDownRowIndex,
                                     m.MouseUpRowIndex, m.ReflyOrder);
    else
      ok = TeilnehmerMoveToGroup(w, t, m.MouseDownGruppe, m.MouseUpGruppe, rVon, m.ReflyOrder);
  } else if (m.ColumnRelevant && m.ReflyOrder == 0 && IstVorrunde(w, rVon) &&
             IstVorrunde(w, rNach)) {
    ok = TeilnehmerMoveDurchgang(w, t, rVon, m.MouseDownGruppe, rNach, m.MouseUpGruppe);
  }
  if (!ok) return false;
  // The order matters: the grid positions are worked out from the start links, so these must be
  // rebuilt first. A refused move has already returned and leaves the competition unmarked.
  TSortDataForm::SortAll(w);
  if (m.ColumnRelevant) TReflyDataLinkForm::WriteStringGridPositions(w);
  TDataKanalForm::CheckDoppelBelegung(w);
  SetWettbewerbModified(w);
  w->CalcWertung = true;
  return true;
}

// Fills in the source and target of a drag from its cell indices; Leser says which flight a cell
// shows. False means there is nothing to move.
bool LeseAblage(WettbewerbType* WettbewerbPtr, DragAndDropTeilnMoveType& Move,
                const ZellLeser& Leser, int RowCount) {
  // Cleared first so that a refused drag cannot keep a pilot of the previous one; without a source
  // pilot TeilnehmerMove does nothing.
  Move.MouseDownTeilnPtr = nullptr;
  Move.MouseUpTeilnPtr = nullptr;
  if (!WettbewerbPtr || !Leser) return false;
  // Column 0 and row 0 hold no flights to drag or drop on.
  if (Move.MouseDownColIndex <= 0 || Move.MouseDownRowIndex <= 0 || Move.MouseUpColIndex <= 0 ||
      Move.MouseUpRowIndex <= 0)
    return false;
  if (Move.MouseDownColIndex == Move.MouseUpColIndex &&
      Move.MouseDownRowIndex == Move.MouseUpRowIndex)
    return false;
  const ZellFlugType von = Leser(Move.MouseDownColIndex, Move.MouseDownRowIndex);
  if (!von.TeilnehmerPtr) return false;
  Move.MouseDownTeilnPtr = von.TeilnehmerPtr;
  Move.MouseDownTeilnStr = TDataDefForm::CnvNameTypToNameStr(&von.TeilnehmerPtr->Name, true);
  Move.MouseDownDurchgang = von.DurchgangNr;
  Move.MouseDownGruppe = von.GruppeNr;

  const ZellFlugType nach = Leser(Move.MouseUpColIndex, Move.MouseUpRowIndex);
  // A cell that names no round counts as lying in the source's round, which makes the drag a move
  // within that round.
  Move.MouseUpDurchgang = nach.DurchgangNr > 0 ? nach.DurchgangNr : von.DurchgangNr;
  if (nach.TeilnehmerPtr) {
    Move.MouseUpTeilnPtr = nach.TeilnehmerPtr;
    Move.MouseUpGruppe = nach.GruppeNr;
    return true;
  }
  // An empty cell belongs to the group of the nearest pilot in its column,
  // the one above when both are equally near.
  int g = 1;
  // The search widens by one row at a time until both ends are passed. Dropped on row 6 with
  // pilots in rows 4 and 8, it takes the group of row 4. A column without pilots leaves group 1.
  const int z = Move.MouseUpRowIndex;
  for (int d = 1; z - d >= 1 || z + d < RowCount; ++d) {
    const ZellFlugType oben = z - d >= 1 ? Leser(Move.MouseUpColIndex, z - d) : ZellFlugType{};
    if (oben.TeilnehmerPtr) {
      g = oben.GruppeNr;
      break;
    }
    const ZellFlugType unten =
        z + d < RowCount ? Leser(Move.MouseUpColIndex, z + d) : ZellFlugType{};
    if (unten.TeilnehmerPtr) {
      g = unten.GruppeNr;
      break;
    }
  }
  const int anzahl = TDataWettbewerbForm::GetAnzahlGruppen(WettbewerbPtr);
  // Limits the target to one group beyond the existing ones: with 4 groups, 7 becomes 5. A count
  // of 0 sets no limit.
  if (anzahl > 0 && g > anzahl) g = anzahl + 1;
  Move.MouseUpGruppe = g;
  return true;
}

// Only reads the drag data and the pilot's flights. Each answer pairs a text with a red, green and
// blue value and a flag, which is false for the red refusals.
ZiehHinweisType GetZiehHinweis(const WettbewerbType* WettbewerbPtr,
                               const DragAndDropTeilnMoveType& Move) {
  const TeilnehmerType* t = Move.MouseDownTeilnPtr;
  auto rot = [](const char16_t* Text) { return ZiehHinweisType{Text, 255, 127, 127, false}; };
  if (!WettbewerbPtr || !t) return ZiehHinweisType{};
  const int rVon = Move.MouseDownDurchgang, rNach = Move.MouseUpDurchgang;
  const bool schonDort = Move.ReflyOrder == 0 && HatStartInGruppe(t, rNach, Move.MouseUpGruppe);
  if (rVon == rNach) {
    // Asked before the check for a flight already there, because a pilot moved inside his own
    // group is of course found in it.
    if (Move.MouseDownGruppe == Move.MouseUpGruppe)
      return {u" - verschieben innerhalb Gruppe, neue Startplätze", 255, 255, 207, true};
    if (schonDort || Move.ReflyOrder > 0) return rot(u" - kommt in dieser Gruppe schon vor!");
    return {u" - verschieben auf freien Startplatz in anderer Gruppe", 207, 255, 207, true};
  }
  if (!Move.ColumnRelevant) return rot(u" - verschieben in andere Gruppe ist hier nicht möglich");
  if (!IstVorrunde(WettbewerbPtr, rVon) || !IstVorrunde(WettbewerbPtr, rNach))
    return rot(u" - durchgangweises Verschieben nur in Vorrunden möglich!");
  if (schonDort) return rot(u" - kommt in dieser Gruppe schon vor!");
  return {u" - verschieben zum Refly in einen anderen Durchgang", 255, 239, 127, true};
}

// True when the flight shown in the cell came from another round, judged by the pilot's entries
// for that round and group.
bool IstDurchgangsuebergreifenderRefly(const ZellFlugType& Zelle) {
  if (!Zelle.TeilnehmerPtr) return false;
  for (const ReflyDurchgType& e : Zelle.TeilnehmerPtr->ReflyDurchg)
    if (IstVerschobenNach(e, Zelle.DurchgangNr, Zelle.GruppeNr)) return true;
  return false;
}

// Works out the flight of a list row from the column headings, so the order of the columns does
// not matter. Without a usable group and start place only the round is set.
ZellFlugType GetListenZelle(WettbewerbType* WettbewerbPtr, const StringGrid* Grid, int Row,
                            int NamenCol, int ReflyOrder) {
  ZellFlugType z;
  if (!WettbewerbPtr || !Grid || Row < 1 || Row >= Grid->RowCount()) return z;
  // The competition's current round holds unless a "Durchg." column names another one.
  z.DurchgangNr = WettbewerbPtr->DurchgangNr;
  int g = -1, slot = -1;
  for (int c = 0; c < Grid->ColCount(); ++c) {
    const u16 kopf = Grid->Cells(c, 0);
    const u16 text = Grid->Cells(c, Row);
    if (kopf == u"Durchg.") {
      const int r = L_STR_CnvStrToInteger(text);
      if (r > 0) z.DurchgangNr = r;
    } else if (kopf == u"Gruppe" && g < 0) {
      // The text is split at the bracket: "2(5)" gives "2" for the group and "5)" for the start
      // place. A text without a bracket is passed over.
      const auto klammer = text.find(u'(');
      if (klammer == u16::npos) continue;
      g = L_STR_CnvStrToInteger(L_STR_Unblank(text.substr(0, klammer)));
      slot = L_STR_CnvStrToInteger(L_STR_Unblank(text.substr(klammer + 1)));
    }
  }
  if (g < 1 || slot < 1) return z;
  // In a refly list the group number is also the refly order, so refly group 2 is looked up with 2
  // for both.
  const int k = ReflyOrder > 0 ? g : 0;
  z.GruppeNr = g;
  z.StartPlatz = slot;
  GruppeType* gr = FindeGruppe(WettbewerbPtr, z.DurchgangNr, g, k);
  if (!gr) return z;
  // Group and slot name the flight; the name only tells apart two pilots a
  // damaged file put into the same slot.
  const u16 name = NamenCol >= 0 ? Grid->Cells(NamenCol, Row) : u16();
  for (const TeilnehmerLinkType& l : gr->StartTeilnLinkRootPtr) {
    if (l.StartPlatzNr != slot || !Sichtbar(l.TeilnehmerPtr)) continue;
    // The first visible pilot on the place stands in until a name matches exactly, so a differing
    // or missing name still finds someone.
    if (!z.TeilnehmerPtr) z.TeilnehmerPtr = l.TeilnehmerPtr;
    if (TDataDefForm::CnvNameTypToNameStr(&l.TeilnehmerPtr->Name, true) == name) {
      z.TeilnehmerPtr = l.TeilnehmerPtr;
      break;
    }
  }
  return z;
}

} // namespace TReflyNewRoundForm

namespace TReflyDataLinkForm {

namespace {

// Visits the start links of ordinary groups only; refly groups have no place in the start matrix.
// With NurVorrunden the rounds after the preliminary ones are left out too.
template <class F> void JederStartLink(WettbewerbType* w, bool NurVorrunden, F f) {
  for (DurchgangType& d : w->DurchgangRootPtr) {
    if (!IstRunde(d.Nr) || (NurVorrunden && !IstVorrunde(w, d.Nr))) continue;
    for (GruppeType& g : d.GruppeRootPtr)
      if (g.ReflyOrder == 0)
        for (TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr)
          f(d, g, l);
  }
}

// Each group takes h rows. With h = 5, start place 2 of group 3 is in row 5 * 2 + 2 = 12. The
// lower limit keeps a start place of 0 or less in group 1 out of the heading row.
int Zeile(int h, int g, int slot) {
  return std::max(h * (g - 1) + slot, 1);
}

} // namespace

int GetMaxStartPlatz(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return -1;
  int m = -1;
  JederStartLink(WettbewerbPtr, true, [&](DurchgangType&, GruppeType&, TeilnehmerLinkType& l) {
    m = std::max(m, l.StartPlatzNr);
  });
  // Besides answering, this updates the competition's group size, never below 2. Without any start
  // place the stored size stays and the answer is -1.
  if (m >= 1) WettbewerbPtr->AnzTeilnGruppe = std::max(2, m);
  return m;
}

int StartMatrixZeilenProGruppe(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return 1;
  int m = 0;
  JederStartLink(WettbewerbPtr, false, [&](DurchgangType&, GruppeType&, TeilnehmerLinkType& l) {
    m = std::max(m, l.StartPlatzNr);
  });
  // One row more than the highest start place, which leaves a free row between groups. With 4
  // places group 1 fills rows 1 to 4 and group 2 begins in row 6.
  return std::max(m + 1, 1);
}

// Stores in each link of a preliminary round where the start matrix shows it, with the round
// number as column. It has to run again after each rebuild or change of start places.
void WriteStringGridPositions(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  // Called for the group size it stores; its answer is not needed here.
  GetMaxStartPlatz(WettbewerbPtr);
  // Counts the fly-off rounds as well, so that all columns share one row height.
  const int h = StartMatrixZeilenProGruppe(WettbewerbPtr);
  JederStartLink(WettbewerbPtr, true, [&](DurchgangType& d, GruppeType& g, TeilnehmerLinkType& l) {
    l.ColIdx = d.Nr;
    l.RowIdx = Zeile(h, g.GruppeNr, l.StartPlatzNr);
  });
}

// The reverse of WriteStringGridPositions: it computes the row of each link with the same formula
// and compares, so both must keep using Zeile and the same height. An empty cell still carries its
// round, which LeseAblage takes as the target round.
ZellFlugType GetStartMatrixZelle(WettbewerbType* WettbewerbPtr, int Col, int Row) {
  ZellFlugType z;
  if (!WettbewerbPtr || !IstRunde(Col) || Row < 1) return z;
  z.DurchgangNr = Col;
  const int h = StartMatrixZeilenProGruppe(WettbewerbPtr);
  DurchgangType* d = TDataDurchgangForm::GetPtr(WettbewerbPtr->DurchgangRootPtr, Col, false);
  if (!d) return z;
  for (GruppeType& g : d->GruppeRootPtr) {
    if (g.ReflyOrder != 0) continue;
    // If two pilots share a start place they share a row too, and the first visible one in link
    // order is answered.
    for (TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr)
      if (Sichtbar(l.TeilnehmerPtr) && Zeile(h, g.GruppeNr, l.StartPlatzNr) == Row) {
        z.TeilnehmerPtr = l.TeilnehmerPtr;
        z.GruppeNr = g.GruppeNr;
        z.StartPlatz = l.StartPlatzNr;
        return z;
      }
  }
  return z;
}

} // namespace TReflyDataLinkForm
