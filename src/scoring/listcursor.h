#pragma once

// The cursor every list, printout and export walks the competition with, and
// the grids' map from row to score record.

#include "model/liste.h"
#include "model/sortkonstanten.h"
#include "model/wettbewerb.h"

// Position of a walk. In the participant orders (modes 0, 1, 2, 4, 5) and in
// the register DurchgangPtr and GruppePtr stay absent; the link then carries
// the participant's group and slot in the active round.
struct InfoTeilnehmerType {
  int Sort = SORT_NONE;
  TeilnehmerLinkType* TeilnLinkPtr = nullptr;
  DurchgangType* DurchgangPtr = nullptr;
  GruppeType* GruppePtr = nullptr;
  WettbewerbType* WettbewerbPtr = nullptr;
  // Participant orders: the group of the active round the current participant
  // was found in, where the search for a further one goes on.
  GruppeType* FundGruppePtr = nullptr;
  // The active round: 0 for the one the competition shows (DurchgangNr),
  // else that round.
  int Durchgang = 0;
};

// Starts a walk in mode Sort; the first participant or none. The active round
// (participant orders and the orders of one round) is Durchgang, or with 0
// the one the competition shows.
TeilnehmerType* GetFirstTeilnehmer(WettbewerbType* Wettbewerb, int Sort, InfoTeilnehmerType& Info,
                                   int Durchgang = 0);
// Moves the cursor on; the next participant or none.
TeilnehmerType* GetNextTeilnehmer(InfoTeilnehmerType& Info);
// The participant GetNextTeilnehmer would give, without moving the cursor.
TeilnehmerType* CalcNextTeilnehmer(const InfoTeilnehmerType& Info);
// The score record at the cursor: the current participant's record linked in
// the current group with the current round and group numbers (result links in
// modes 6 and 9, else start links). None outside the round orders.
WertungType* GetFirstNextWertungPtr(const InfoTeilnehmerType& Info);

// One row of a grid and the score record it shows.
struct WertungPtrListType {
  int ZeilenNr = 0;
  WertungType* WertungPtr = nullptr;
  Glied<WertungPtrListType> next;
};
using WertungPtrListe = Liste<WertungPtrListType>;

// Row maps of the grids, one per sort list. One instance lives as long as the
// main window; the grids clear a list before they redraw it.
class TListWertungForm {
public:
  // Replaces the record of the row's entry, or adds an entry for the row.
  void AddWertungPtr(int SortList, int ZeilenNr, WertungType* WertungPtr);
  void ClrWertungPtr(int SortList);
  // The record the row shows; none for a row without entry.
  WertungType* GetWertungPtr(int SortList, int ZeilenNr) const;

  Feld<WertungPtrListe, 0, MAX_SORTLIST> WertungPtrListRootPtr;
};
