/*
 * Keeps the flight-order model, nested lists of rounds, groups and pilots, together with the text
 * log of the sorting. The Search functions only look, while the Get functions add a missing node
 * at the front, and nearly everything else is built on these two kinds. The lists own their nodes;
 * a removed node passes to the caller unless it is to be disposed of. A group also carries its own
 * head count, which has to follow every change to its pilot list.
 */
#include "flightorder/startreihenfolgemodell.h"

#include <string>

namespace TStartreihenfolgeCoreForm {

namespace {

struct Protokoll {
  std::vector<u16> Zeilen;
  std::function<void(const u16&)> Sink;
  std::function<void()> Zeigen;
};

// Created on first use, so the log also works when it is called while other static objects are
// still being set up. All functions here share this one instance.
Protokoll& Log() {
  static Protokoll p;
  return p;
}

} // namespace

u16 LogZahl(long long Wert) {
  const std::string s = std::to_string(Wert);
  // Decimal digits and the minus sign are plain ASCII, so widening character by character is
  // enough.
  return u16(s.begin(), s.end());
}

void AddToSortLogList(const u16& Text) {
  Protokoll& p = Log();
  // Stored before the sink is called, so a sink that reads GetSortLogList already finds the new
  // line there.
  p.Zeilen.push_back(Text);
  if (p.Sink) p.Sink(Text);
}

// The display callback runs while the lines are still present; afterwards they are dropped, even
// if no callback is set.
void ShowSortLogList() {
  Protokoll& p = Log();
  if (p.Zeigen) p.Zeigen();
  p.Zeilen.clear();
}

// Refers to the live list, not a copy: it grows with each logged line and is empty after
// ShowSortLogList or ClearSortLogList.
const std::vector<u16>& GetSortLogList() {
  return Log().Zeilen;
}
void ClearSortLogList() {
  Log().Zeilen.clear();
}
void SetSortLogSink(std::function<void(const u16&)> Sink) {
  Log().Sink = std::move(Sink);
}
void SetSortLogZeigen(std::function<void()> Zeigen) {
  Log().Zeigen = std::move(Zeigen);
}

// Init and Done both empty the list, so Init may be called on one that is still filled. Pointers
// to its former nodes must not be used afterwards.
void InitDrchg(SortDrchgListe& Root) {
  Root.clear();
}
void InitGroup(SortGroupListe& Root) {
  Root.clear();
}
void InitTeiln(SortTeilnListe& Root) {
  Root.clear();
}
void DoneDrchg(SortDrchgListe& Root) {
  Root.clear();
}
void DoneGroup(SortGroupListe& Root) {
  Root.clear();
}
void DoneTeiln(SortTeilnListe& Root) {
  Root.clear();
}

SortDrchgType* SearchDurchgPtr(const SortDrchgListe& Root, int DurchgangNr) {
  for (SortDrchgType* d = Root.get(); d; d = d->next)
    if (d->DurchgangNr == DurchgangNr) return d;
  return nullptr;
}

SortGroupType* SearchGroupPtr(const SortGroupListe& Root, int GruppeNr) {
  for (SortGroupType* g = Root.get(); g; g = g->next)
    if (g->GruppeNr == GruppeNr) return g;
  return nullptr;
}

// Asking for rounds 1, 2, 3 in turn leaves them in the list as 3, 2, 1. Code that needs them in
// order has to sort or search by number.
SortDrchgType* GetDurchgPtr(SortDrchgListe& Root, int DurchgangNr) {
  if (SortDrchgType* d = SearchDurchgPtr(Root, DurchgangNr)) return d;
  auto neu = std::make_unique<SortDrchgType>();
  neu->DurchgangNr = DurchgangNr;
  return Root.push_front(std::move(neu));
}

SortGroupType* GetGroupPtr(SortGroupListe& Root, int GruppeNr) {
  if (SortGroupType* g = SearchGroupPtr(Root, GruppeNr)) return g;
  auto neu = std::make_unique<SortGroupType>();
  neu->GruppeNr = GruppeNr;
  return Root.push_front(std::move(neu));
}

SortTeilnType* SearchTeilnehmerInGroup(const SortTeilnListe& Root, const TeilnehmerType* Teiln) {
  for (SortTeilnType* t = Root.get(); t; t = t->next)
    if (t->TeilnPtr == Teiln) return t;
  return nullptr;
}

SortGroupType* SearchTeilnehmerInDurchg(const SortGroupListe& Root, const TeilnehmerType* Teiln) {
  for (SortGroupType* g = Root.get(); g; g = g->next)
    if (SearchTeilnehmerInGroup(g->TeilnRootPtr, Teiln)) return g;
  return nullptr;
}

// Keeps a pilot from appearing twice in a list, but knows nothing of the group's Anzahl; whoever
// adds to a group this way has to update the count.
SortTeilnType* GetTeilnPtr(SortTeilnListe& Root, TeilnehmerType* Teiln) {
  if (SortTeilnType* t = SearchTeilnehmerInGroup(Root, Teiln)) return t;
  auto neu = std::make_unique<SortTeilnType>();
  neu->TeilnPtr = Teiln;
  return Root.push_front(std::move(neu));
}

// Looks for the pilot first, so that inserting him again returns his node without raising Anzahl.
// Past that check GetTeilnPtr is certain to add a node, and the count stays right.
SortTeilnType* InsertPilotInToGroup(SortGroupType* Group, TeilnehmerType* Teiln) {
  if (!Group) return nullptr;
  if (SortTeilnType* t = SearchTeilnehmerInGroup(Group->TeilnRootPtr, Teiln)) return t;
  ++Group->Anzahl;
  return GetTeilnPtr(Group->TeilnRootPtr, Teiln);
}

SortTeilnType* AddTeilnToUnsortedList(SortDrchgType* Drchg, TeilnehmerType* Teiln) {
  return Drchg ? GetTeilnPtr(Drchg->UnSortedRootPtr, Teiln) : nullptr;
}

int CountPilotsInGroup(const SortGroupType* Group) {
  return Group ? Group->Anzahl : 0;
}

// Adds up the stored counts of the groups; pilots still in the unsorted list are not included.
int CountPilotsInDurchg(const SortDrchgType* Drchg) {
  int n = 0;
  if (Drchg)
    for (SortGroupType* g = Drchg->GroupRootPtr.get(); g; g = g->next)
      n += g->Anzahl;
  return n;
}

// Takes the pilot out of whichever group of the round holds him; the group stays, even if it is
// now empty. With DisposeFlag the result is null after a successful removal too, so it can't be
// used to tell whether he was found.
std::unique_ptr<SortTeilnType> RemoveTeilnehmerFromList(SortDrchgListe& Root, int DurchgangNr,
                                                        bool DisposeFlag,
                                                        const TeilnehmerType* Teiln) {
  SortDrchgType* d = SearchDurchgPtr(Root, DurchgangNr);
  if (!d) return nullptr;
  SortGroupType* g = SearchTeilnehmerInDurchg(d->GroupRootPtr, Teiln);
  if (!g) return nullptr;
  std::unique_ptr<SortTeilnType> raus =
      g->TeilnRootPtr.unlink(SearchTeilnehmerInGroup(g->TeilnRootPtr, Teiln));
  if (raus) --g->Anzahl;
  if (DisposeFlag) raus.reset();
  return raus;
}

std::unique_ptr<SortTeilnType>
RemoveTeilnFromUnsortedList(SortDrchgType* Drchg, const TeilnehmerType* Teiln, bool DisposeFlag) {
  if (!Drchg) return nullptr;
  std::unique_ptr<SortTeilnType> raus =
      Drchg->UnSortedRootPtr.unlink(SearchTeilnehmerInGroup(Drchg->UnSortedRootPtr, Teiln));
  if (DisposeFlag) raus.reset();
  return raus;
}

// The group's pilots leave with its node and are not moved to the round's unsorted list.
std::unique_ptr<SortGroupType> RemoveGroupFromDurchgList(SortDrchgType* Drchg, int GruppeNr,
                                                         bool DisposeFlag) {
  if (!Drchg) return nullptr;
  std::unique_ptr<SortGroupType> raus =
      Drchg->GroupRootPtr.unlink(SearchGroupPtr(Drchg->GroupRootPtr, GruppeNr));
  if (DisposeFlag) raus.reset();
  return raus;
}

std::unique_ptr<SortDrchgType> RemoveDurchgangFromDurchgList(SortDrchgListe& Root, int DurchgangNr,
                                                             bool DisposeFlag) {
  std::unique_ptr<SortDrchgType> raus = Root.unlink(SearchDurchgPtr(Root, DurchgangNr));
  if (DisposeFlag) raus.reset();
  return raus;
}

// Merges rather than replaces: a pilot already in Target gets the values of Source, and others
// there stay. New nodes go to the front, so A, B, C copied into an empty list come out as C, B, A.
// The nodes are new, but both lists point to the same pilot records.
void CopyTeiln(const SortTeilnListe& Source, SortTeilnListe& Target) {
  for (const SortTeilnType* s = Source.get(); s; s = s->next) {
    SortTeilnType* t = GetTeilnPtr(Target, s->TeilnPtr);
    t->TeamSchutz = s->TeamSchutz;
    t->StartPlatz = s->StartPlatz;
    t->OrdnungsNr = s->OrdnungsNr;
  }
}

void CopyGroup(const SortGroupListe& Source, SortGroupListe& Target) {
  for (const SortGroupType* s = Source.get(); s; s = s->next) {
    SortGroupType* g = GetGroupPtr(Target, s->GruppeNr);
    CopyTeiln(s->TeilnRootPtr, g->TeilnRootPtr);
    // Counted afresh, because CopyTeiln doesn't maintain Anzahl and Target may hold pilots that
    // Source lacks.
    g->Anzahl = static_cast<int>(g->TeilnRootPtr.size());
  }
}

void CopyDrchg(const SortDrchgListe& Source, SortDrchgListe& Target) {
  for (const SortDrchgType* s = Source.get(); s; s = s->next) {
    SortDrchgType* d = GetDurchgPtr(Target, s->DurchgangNr);
    CopyGroup(s->GroupRootPtr, d->GroupRootPtr);
    CopyTeiln(s->UnSortedRootPtr, d->UnSortedRootPtr);
  }
}

// The round's own node stays in the list, so pointers to it remain usable.
void LeereDurchgang(SortDrchgType* Drchg) {
  if (!Drchg) return;
  DoneGroup(Drchg->GroupRootPtr);
  DoneTeiln(Drchg->UnSortedRootPtr);
}

void ClearNewDurchgang(SortDrchgListe& Root, const WettbewerbType*, int Anzahl, int RefDurchgang) {
  for (int r = 1; r <= Anzahl; ++r) {
    if (r == RefDurchgang) continue;
    AddToSortLogList(u"Lösche Verteilung Durchgang " + LogZahl(r));
    LeereDurchgang(GetDurchgPtr(Root, r));
  }
}

// Each round is emptied before copying, since CopyGroup would otherwise merge the reference into
// the old groups. If the reference round doesn't exist, the others are still created and emptied.
void CopyNewDurchgang(SortDrchgListe& Root, const WettbewerbType*, int Anzahl, int RefDurchgang) {
  for (int r = 1; r <= Anzahl; ++r) {
    if (r == RefDurchgang) continue;
    AddToSortLogList(u"Kopiere Verteilung in Durchgang " + LogZahl(r));
    SortDrchgType* d = GetDurchgPtr(Root, r);
    LeereDurchgang(d);
    // Looked up after the round was made: making it may have been the
    // first node of the list.
    const SortDrchgType* ref = SearchDurchgPtr(Root, RefDurchgang);
    if (!ref) continue;
    CopyGroup(ref->GroupRootPtr, d->GroupRootPtr);
    CopyTeiln(ref->UnSortedRootPtr, d->UnSortedRootPtr);
  }
}

// Gives every other round the pilots who fly in the reference round's groups but have no group
// there yet. If the reference has A, B, C, D and a round has placed A and C, its unsorted list
// becomes B and D. Without a reference round all unsorted lists end up empty.
void AddUnsortedToUnsortedList(SortDrchgListe& Root, int RefDurchgang) {
  const SortDrchgType* ref = SearchDurchgPtr(Root, RefDurchgang);
  for (SortDrchgType* d = Root.get(); d; d = d->next) {
    if (d == ref) continue;
    DoneTeiln(d->UnSortedRootPtr);
    if (!ref) continue;
    for (const SortGroupType* g = ref->GroupRootPtr.get(); g; g = g->next)
      for (const SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
        if (!SearchTeilnehmerInDurchg(d->GroupRootPtr, t->TeilnPtr))
          AddTeilnToUnsortedList(d, t->TeilnPtr);
  }
  for (const SortDrchgType* d = Root.get(); d; d = d->next)
    AddToSortLogList(LogZahl(static_cast<long long>(d->UnSortedRootPtr.size())) +
                     u" unverteilte Teilnehmer Durchgang " + LogZahl(d->DurchgangNr));
}

// Takes over an existing node with its values, such as one released by RemoveTeilnehmerFromList.
// Unlike InsertPilotInToGroup it doesn't look for duplicates, so the pilot must not be in the
// group already. If Group is null, the node is destroyed on return.
SortTeilnType* GruppeVornEinfuegen(SortGroupType* Group, std::unique_ptr<SortTeilnType> Knoten) {
  if (!Group || !Knoten) return nullptr;
  ++Group->Anzahl;
  return Group->TeilnRootPtr.push_front(std::move(Knoten));
}

} // namespace TStartreihenfolgeCoreForm
