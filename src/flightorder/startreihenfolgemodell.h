#pragma once

// The working model of a flight-order run: per round a list of groups, per
// group a list of participant references, and per round the participants
// still waiting for a group. The assignment steps work only on this model; the
// competition is read into it before a run and written back from it after.
// Every node is created at the front of its list, and the walk orders of the
// assignment steps depend on that.

#include <functional>
#include <vector>

#include "foundation/l_str.h"
#include "model/liste.h"
#include "model/teilnehmer.h"

struct WettbewerbType;

struct SortTeilnType {
  TeilnehmerType* TeilnPtr = nullptr; // not owned
  bool TeamSchutz = false;            // placed by a team-protection step
  int StartPlatz = 0;                 // 0 until dealt, -1 while being dealt
  int OrdnungsNr = -1;                // order number of the permutation step
  // Where the rating table keeps this participant; only a cache, checked on
  // every use.
  mutable int TabIdx = -1;
  Glied<SortTeilnType> next;
};
using SortTeilnListe = Liste<SortTeilnType>;

struct SortGroupType {
  int GruppeNr = 0;
  SortTeilnListe TeilnRootPtr;
  // Members of TeilnRootPtr, kept by the operations below so that the
  // capacity checks need not walk the group.
  int Anzahl = 0;
  Glied<SortGroupType> next;
};
using SortGroupListe = Liste<SortGroupType>;

struct SortDrchgType {
  int DurchgangNr = 0;
  SortGroupListe GroupRootPtr;
  SortTeilnListe UnSortedRootPtr;
  Glied<SortDrchgType> next;
};
using SortDrchgListe = Liste<SortDrchgType>;

namespace TStartreihenfolgeCoreForm {

// --- the run log ------------------------------------------------------------
// A plain list of lines; the window that shows it (and anything else that
// wants the lines as they come, such as a log file) hangs on as a sink.
void AddToSortLogList(const u16& Text);
// Shows the log window (through the installed function) and empties the log.
void ShowSortLogList();
const std::vector<u16>& GetSortLogList();
void ClearSortLogList();
void SetSortLogSink(std::function<void(const u16&)> Sink);
void SetSortLogZeigen(std::function<void()> Zeigen);
// A number as the log lines write it.
u16 LogZahl(long long Wert);

// --- model operations -------------------------------------------------------
void InitDrchg(SortDrchgListe& Root);
void InitGroup(SortGroupListe& Root);
void InitTeiln(SortTeilnListe& Root);
void DoneDrchg(SortDrchgListe& Root);
void DoneGroup(SortGroupListe& Root);
void DoneTeiln(SortTeilnListe& Root);

SortDrchgType* SearchDurchgPtr(const SortDrchgListe& Root, int DurchgangNr);
SortGroupType* SearchGroupPtr(const SortGroupListe& Root, int GruppeNr);
SortDrchgType* GetDurchgPtr(SortDrchgListe& Root, int DurchgangNr);
SortGroupType* GetGroupPtr(SortGroupListe& Root, int GruppeNr);

SortTeilnType* SearchTeilnehmerInGroup(const SortTeilnListe& Root, const TeilnehmerType* Teiln);
SortGroupType* SearchTeilnehmerInDurchg(const SortGroupListe& Root, const TeilnehmerType* Teiln);
SortTeilnType* GetTeilnPtr(SortTeilnListe& Root, TeilnehmerType* Teiln);
SortTeilnType* InsertPilotInToGroup(SortGroupType* Group, TeilnehmerType* Teiln);
SortTeilnType* AddTeilnToUnsortedList(SortDrchgType* Drchg, TeilnehmerType* Teiln);

int CountPilotsInGroup(const SortGroupType* Group);
int CountPilotsInDurchg(const SortDrchgType* Drchg);

// Unlinks the participant from the first group of the round that holds him.
// Without DisposeFlag the node is handed back (else it is released and the
// result is empty).
std::unique_ptr<SortTeilnType> RemoveTeilnehmerFromList(SortDrchgListe& Root, int DurchgangNr,
                                                        bool DisposeFlag,
                                                        const TeilnehmerType* Teiln);
std::unique_ptr<SortTeilnType>
RemoveTeilnFromUnsortedList(SortDrchgType* Drchg, const TeilnehmerType* Teiln, bool DisposeFlag);
std::unique_ptr<SortGroupType> RemoveGroupFromDurchgList(SortDrchgType* Drchg, int GruppeNr,
                                                         bool DisposeFlag);
std::unique_ptr<SortDrchgType> RemoveDurchgangFromDurchgList(SortDrchgListe& Root, int DurchgangNr,
                                                             bool DisposeFlag);

// Copies into the target through the Get operations: an empty target gets
// the lists in reverse order, a filled one is merged into.
void CopyTeiln(const SortTeilnListe& Source, SortTeilnListe& Target);
void CopyGroup(const SortGroupListe& Source, SortGroupListe& Target);
void CopyDrchg(const SortDrchgListe& Source, SortDrchgListe& Target);

// Empties the groups and the unplaced list of a round.
void LeereDurchgang(SortDrchgType* Drchg);
void ClearNewDurchgang(SortDrchgListe& Root, const WettbewerbType* Wettbewerb, int Anzahl,
                       int RefDurchgang);
void CopyNewDurchgang(SortDrchgListe& Root, const WettbewerbType* Wettbewerb, int Anzahl,
                      int RefDurchgang);
void AddUnsortedToUnsortedList(SortDrchgListe& Root, int RefDurchgang);

// Moves a node (taken from somewhere else) to the front of a group's list.
SortTeilnType* GruppeVornEinfuegen(SortGroupType* Group, std::unique_ptr<SortTeilnType> Knoten);

} // namespace TStartreihenfolgeCoreForm
