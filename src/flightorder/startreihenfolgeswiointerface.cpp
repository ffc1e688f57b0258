/*
 * Carries group assignments between a competition and a linked working model of rounds, groups and
 * pilots, with one module-wide state in between. The read remembers the competition and fills the
 * stored model. The selection mask is interpreted against that competition's preliminary rounds,
 * so it has to be set after the read. The write-back puts the selected rounds of a model into the
 * participants, has the results recalculated and stores a copy of the model. The competition is
 * held as a plain pointer, so WettbewerbFreigeben has to be called before it goes away.
 */
#include "flightorder/startreihenfolgeswiointerface.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "flightorder/startreihenfolge.h"
#include "flightorder/startreihenfolgeergebnisreport.h"
#include "foundation/l_str.h"
#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/hauptfensteranbindung.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "scoring/calcwertung.h"

namespace TStartreihenfolgeSwIoInterfaceForm {

namespace {

struct Zustand {
  WettbewerbType* AktWett = nullptr;
  SortDrchgListe SortRootToRepresentAviscorDataPtr;
  Feld<bool, 1, MAX_DURCHGAENGE> DurchgangSort{};
  bool DurchgangSortAlle = false;
  bool DurchgangSortAlleAusserRefdurchg = false;
  std::function<void(WettbewerbType*)> NachRueckschreiben;
};

Zustand& Z() {
  static Zustand z;
  return z;
}

// Clamping keeps round numbers valid as indexes of the per-round arrays; no competition gives 0,
// so loops from 1 do not run.
int Vorrunden(const WettbewerbType* w) {
  return w ? std::clamp(w->AnzVorrunden, 0, MAX_DURCHGAENGE) : 0;
}

bool Fliegt(const TeilnehmerType& t) {
  return t.EdvNr > 0 && !t.Name.NachnameStr.empty();
}

} // namespace

void ReadRelevantWettDatenAtStartOfPilotSort(WettbewerbType* Wettbewerb,
                                             const std::function<void()>& OptionenZeigen) {
  Zustand& z = Z();
  // Set before the null check: a null call forgets the competition but leaves the stored model as
  // it was.
  z.AktWett = Wettbewerb;
  if (!Wettbewerb) return;
  TStartreihenfolgeErgebnisReportForm::GetDurchgangStartreihenfolgeEingeteilt(Wettbewerb);
  const int n = TDataTeilnehmerForm::GetTeilnehmerAnzahl(Wettbewerb->TeilnehmerRootPtr);
  const int g = TDataWettbewerbForm::CalcAnzahlGruppen(n, Wettbewerb->AnzTeilnGruppe);
  TStartreihenfolgeCoreForm::DoneDrchg(z.SortRootToRepresentAviscorDataPtr);
  for (int d = 1; d <= Vorrunden(Wettbewerb); ++d) {
    DurchgangType* runde = TDataDurchgangForm::GetPtr(Wettbewerb->DurchgangRootPtr, d, true);
    if (!runde->DurchgangEingeteilt) continue;
    for (TeilnehmerType& t : Wettbewerb->TeilnehmerRootPtr) {
      // Accepts group numbers up to twice the calculated count: with g = 5, groups 1 to 10 enter
      // the model, while 0 and 11 are skipped.
      if (!Fliegt(t) || t.Gruppe[d] < 1 || t.Gruppe[d] > 2 * g) continue;
      SortDrchgType* sd =
          TStartreihenfolgeCoreForm::GetDurchgPtr(z.SortRootToRepresentAviscorDataPtr, d);
      SortGroupType* sg = TStartreihenfolgeCoreForm::GetGroupPtr(sd->GroupRootPtr, t.Gruppe[d]);
      TStartreihenfolgeCoreForm::InsertPilotInToGroup(sg, &t);
    }
  }
  if (OptionenZeigen) OptionenZeigen();
}

// With 4 preliminary rounds and mask 14 (binary 1110), rounds 2 to 4 are selected: the flag for
// all rounds is false, the one that leaves out round 1 is true. Bits beyond the preliminary rounds
// are dropped.
void InitWelchenDurchgangSort(std::int64_t DurchgangInfo) {
  Zustand& z = Z();
  const int vorrunden = Vorrunden(z.AktWett);
  for (int i = 1; i <= MAX_DURCHGAENGE; ++i)
    z.DurchgangSort[i] = i <= vorrunden && ((DurchgangInfo >> (i - 1)) & 1) != 0;
  bool alle = true, ausserRef = true;
  for (int i = 1; i <= vorrunden; ++i) {
    alle = alle && z.DurchgangSort[i];
    if (i >= 2) ausserRef = ausserRef && z.DurchgangSort[i];
  }
  z.DurchgangSortAlle = alle;
  z.DurchgangSortAlleAusserRefdurchg = ausserRef;
}

bool DiesenDurchgangSortieren(int DurchgangNr) {
  // The range check comes first, so an invalid round number yields false instead of indexing the
  // array.
  return Feld<bool, 1, MAX_DURCHGAENGE>::InBereich(DurchgangNr) && Z().DurchgangSort[DurchgangNr];
}

bool AlleDurchgaengeSortieren() {
  return Z().DurchgangSortAlle;
}
bool AlleDurchgaengeAusserRefDurchgSortieren() {
  return Z().DurchgangSortAlleAusserRefdurchg;
}

bool IrgendeinDurchgangSortieren() {
  const Zustand& z = Z();
  return std::any_of(z.DurchgangSort.begin(), z.DurchgangSort.end(), [](bool b) { return b; });
}

void DeleteClassicalRefly(WettbewerbType* Wettbewerb,
                          const Feld<bool, 1, MAX_DURCHGAENGE>& Runden) {
  if (!Wettbewerb) return;
  for (DurchgangType& d : Wettbewerb->DurchgangRootPtr) {
    if (!Feld<bool, 1, MAX_DURCHGAENGE>::InBereich(d.Nr) || !Runden[d.Nr]) continue;
    // Groups and records are collected first, because deleting a group while the loop walks the
    // list would pull the current element away, and its links are needed to find the records.
    std::vector<WertungType*> wertungen;
    std::vector<GruppeType*> gruppen;
    for (GruppeType& g : d.GruppeRootPtr) {
      if (g.ReflyOrder == 0) continue;
      gruppen.push_back(&g);
      for (const WertungLinkType& l : g.ErgebWertgLinkRootPtr)
        wertungen.push_back(l.WertungPtr);
      for (const WertungLinkType& l : g.StartWertgLinkRootPtr)
        wertungen.push_back(l.WertungPtr);
    }
    for (GruppeType* g : gruppen)
      TDataGruppeForm::GruppeDelete(d.GruppeRootPtr, g);
    // A record linked from both lists goes once.
    std::unordered_set<WertungType*> weg;
    for (WertungType* w : wertungen)
      if (w && weg.insert(w).second) TDataWertungForm::WertungEntfernen(Wettbewerb, w);
  }
}

void WriteRelevantWettDatenAfterPilotSort(const SortDrchgListe& Modell, bool GruppenStart) {
  Zustand& z = Z();
  WettbewerbType* w = z.AktWett;
  // Nothing chosen, nothing to change: not even the refly groups go.
  if (!w || !IrgendeinDurchgangSortieren()) return;

  // The rounds this run reassigns: selected ones the model holds.
  Feld<bool, 1, MAX_DURCHGAENGE> neu{};
  // A selected round that the model lacks stays out of this set and so keeps its refly groups.
  for (const SortDrchgType* d = Modell.get(); d; d = d->next)
    if (DiesenDurchgangSortieren(d->DurchgangNr)) neu[d->DurchgangNr] = true;

  // Cleared for all rounds, also unselected ones, so that afterwards the flag marks just the
  // rounds written below; GeschriebeneDurchgaengeText relies on this.
  for (DurchgangType& d : w->DurchgangRootPtr)
    d.DurchgangEingeteilt = false;
  DeleteClassicalRefly(w, neu);

  // The model holds plain pointers to participants, who may have been removed since it was built.
  // Comparing addresses with the current list finds this out without dereferencing a stale
  // pointer.
  std::unordered_set<const TeilnehmerType*> vorhanden;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
    vorhanden.insert(&t);
  for (const SortDrchgType* d = Modell.get(); d; d = d->next) {
    const int nr = d->DurchgangNr;
    if (!DiesenDurchgangSortieren(nr)) continue;
    TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, nr, true)->DurchgangEingeteilt = true;
    TDataTeilnehmerForm::DeleteReflyInRound(w, nr, nr);
    for (const SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next)
      for (const SortTeilnType* s = g->TeilnRootPtr.get(); s; s = s->next) {
        if (!vorhanden.count(s->TeilnPtr)) continue;
        s->TeilnPtr->Gruppe[nr] = g->GruppeNr;
        s->TeilnPtr->Startplatz[nr] = s->StartPlatz;
      }
  }

  SetWettbewerbModified(w);
  // An installed function replaces both the recalculation and the repaint, so it has to take care
  // of them itself.
  if (z.NachRueckschreiben) {
    z.NachRueckschreiben(w);
  } else {
    TCalcWertungForm::CalcWertung(w);
    Hauptfenster::Repaint();
  }

  // Reassigning round 1 discards all start numbers before StartnummerAufruecken runs.
  if (neu[1]) {
    for (TeilnehmerType& t : w->TeilnehmerRootPtr)
      t.StartNr = 0;
    Hauptfenster::SetDurchgangNr(1);
    StartnummerAufruecken(w);
  }
  // Without group start everybody ends in group 1 of every round, which overwrites the groups
  // written above; the start slots stay.
  if (!GruppenStart) {
    for (TeilnehmerType& t : w->TeilnehmerRootPtr)
      t.Gruppe.fill(1);
    Hauptfenster::SetDurchgangNr(1);
  }

  TStartreihenfolgeCoreForm::DoneDrchg(z.SortRootToRepresentAviscorDataPtr);
  TStartreihenfolgeCoreForm::CopyDrchg(Modell, z.SortRootToRepresentAviscorDataPtr);
}

WettbewerbType* GetAktWettPtr() {
  return Z().AktWett;
}
const SortDrchgListe& GetSortRootPtr() {
  return Z().SortRootToRepresentAviscorDataPtr;
}

void RemoveSortRootToRepresentAviscorDataPtrFromHeap() {
  TStartreihenfolgeCoreForm::DoneDrchg(Z().SortRootToRepresentAviscorDataPtr);
}

// Null matches whatever competition is held; a different one leaves the state untouched. The round
// selection and the installed function survive.
void WettbewerbFreigeben(const WettbewerbType* Wettbewerb) {
  Zustand& z = Z();
  if (Wettbewerb && z.AktWett != Wettbewerb) return;
  z.AktWett = nullptr;
  RemoveSortRootToRepresentAviscorDataPtrFromHeap();
}

u16 GeschriebeneDurchgaengeText(const WettbewerbType* Wettbewerb) {
  if (!Wettbewerb) return {};
  // The write-back marks exactly the rounds it assigned.
  std::vector<int> nr;
  for (const DurchgangType& d : Wettbewerb->DurchgangRootPtr)
    if (d.DurchgangEingeteilt) nr.push_back(d.Nr);
  // Finding runs needs ascending numbers without repeats: 3, 3, 4 would otherwise give "3, 3–4".
  std::sort(nr.begin(), nr.end());
  nr.erase(std::unique(nr.begin(), nr.end()), nr.end());
  if (nr.empty()) return {};
  auto zahl = [](int n) { return StrInt(n); };
  if (nr.size() == 1) return u"Durchgang " + zahl(nr.front());
  u16 text = u"Durchgänge ";
  // Each pass takes one run of consecutive rounds, from i to j. For 1, 2, 5 the first pass stops
  // at j = 1 and writes "1–2", the second starts at i = 2 and adds ", 5".
  for (std::size_t i = 0; i < nr.size();) {
    std::size_t j = i;
    while (j + 1 < nr.size() && nr[j + 1] == nr[j] + 1)
      ++j;
    if (i > 0) text += u", ";
    text += zahl(nr[i]);
    if (j > i) text += u"–" + zahl(nr[j]);
    i = j + 1;
  }
  return text;
}

// An empty function brings back the built-in recalculation and repaint.
void SetNachRueckschreiben(std::function<void(WettbewerbType*)> Aktion) {
  Z().NachRueckschreiben = std::move(Aktion);
}

} // namespace TStartreihenfolgeSwIoInterfaceForm
