/*
 * Rates how the pilots of a flight order are mixed in its groups. A square table has one cell for
 * each ordered pair of pilots, holding how often they share a group and marks for a shared channel
 * and for pilot and helper. DurchgangBewertung rebuilds the table from a model; afterwards one
 * placement can be scored against it or counted into it, or the whole table summed up.
 * FillBewertStringGrid shows the same cells as text.
 */
#include "flightorder/startreihenfolgebewertung.h"

#include <string>

#include "foundation/stringgridutils.h"
#include "model/datadef.h"
#include "model/datakanal.h"
#include "model/wettbewerb.h"

// A pilot's index is the position in the list at this moment. The table keeps pointers, so it has
// to be built anew when participants are added or removed.
StartBewertTabelle::StartBewertTabelle(const TeilnehmerListe& Teilnehmer) {
  for (TeilnehmerType* t = Teilnehmer.get(); t; t = t->next) {
    index_.try_emplace(t, n_);
    teiln_.push_back(t);
    ++n_;
  }
  // Storage grows with the square: 100 pilots take 10000 cells, all marked as absent at first.
  zellen_.assign(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_), Eintrag{});
}

int StartBewertTabelle::Index(const TeilnehmerType* Teiln) const {
  auto it = index_.find(Teiln);
  return it == index_.end() ? -1 : it->second;
}

// The node remembers its index to save the hash lookup. The remembered value is used only if this
// table has the same pilot at that position, since it may stem from another table.
int StartBewertTabelle::Index(const SortTeilnType& Knoten) const {
  const int i = Knoten.TabIdx;
  if (i >= 0 && i < n_ && teiln_[static_cast<std::size_t>(i)] == Knoten.TeilnPtr) return i;
  Knoten.TabIdx = Index(Knoten.TeilnPtr);
  return Knoten.TabIdx;
}

// Null stands both for an index outside the table, such as the -1 of an unknown pilot, and for a
// pair without an entry. With 4 pilots, the pair (2, 1) is cell 2 * 4 + 1 = 9.
const StartBewertTabelle::Eintrag* StartBewertTabelle::Search(int Erster, int Zweiter) const {
  if (Erster < 0 || Zweiter < 0 || Erster >= n_ || Zweiter >= n_) return nullptr;
  const Eintrag& e = zellen_[static_cast<std::size_t>(Erster) * static_cast<std::size_t>(n_) +
                             static_cast<std::size_t>(Zweiter)];
  return e.Vorhanden ? &e : nullptr;
}

// The first access to a pair also records it in entstehung_, so that each entry is listed there
// exactly once.
StartBewertTabelle::Eintrag& StartBewertTabelle::GetAdd(int Erster, int Zweiter) {
  Eintrag& e = Zelle(Erster, Zweiter);
  if (!e.Vorhanden) {
    e.Vorhanden = 1;
    entstehung_.push_back({Erster, Zweiter});
  }
  return e;
}

// Keeps the pilots and their indices. Cells and pair list must be emptied together, because the
// final sum expects a present cell for each listed pair.
void StartBewertTabelle::Done() {
  std::fill(zellen_.begin(), zellen_.end(), Eintrag{});
  entstehung_.clear();
}

namespace TStartreihenfolgeBewertungForm {

namespace {

void Zaehle(StartBewertTabelle::Eintrag& e) {
  // The count stays at 255 once it gets there.
  if (e.AnzDoppelTeilnahmen < 255) ++e.AnzDoppelTeilnahmen;
}

} // namespace

// Expects a table built from the same participant list, so that each pilot walked here has an
// index.
void FillInKanalBeleg(StartBewertTabelle& Tabelle, const TeilnehmerListe& Teilnehmer) {
  // Pilots grouped by channel, each group in list order: walking a pilot's
  // group visits exactly the pilots a walk over the whole list would mark,
  // in the same order.
  std::unordered_map<u16, std::vector<int>> nachKanal;
  std::vector<std::pair<int, const u16*>> mitKanal;
  for (const TeilnehmerType* t = Teilnehmer.get(); t; t = t->next) {
    if (t->Name.VornameStr.empty() || t->Name.NachnameStr.empty()) continue;
    const u16 kanal = TDataKanalForm::Format24GHzKanalStr(TDataKanalForm::GetKanalTeilnehmer(t));
    // Pilots without any channel entered share nothing.
    if (kanal == KANAL_2G4 || !TDataKanalForm::IsKanalValid(kanal)) continue;
    const int i = Tabelle.Index(t);
    if (i < 0) continue;
    nachKanal[kanal].push_back(i);
  }
  for (const TeilnehmerType* t = Teilnehmer.get(); t; t = t->next) {
    if (t->Name.VornameStr.empty() || t->Name.NachnameStr.empty()) continue;
    const u16 kanal = TDataKanalForm::Format24GHzKanalStr(TDataKanalForm::GetKanalTeilnehmer(t));
    auto it = nachKanal.find(kanal);
    // Pilots passed over in the first walk normally find no group here.
    if (it == nachKanal.end()) continue;
    const int a = Tabelle.Index(t);
    // A pair comes up once from each side; setting its marks again changes nothing.
    for (int b : it->second) {
      if (b == a) continue;
      Tabelle.GetAdd(a, b).Kanal = true;
      Tabelle.GetAdd(b, a).Kanal = true;
    }
  }
}

void FillInTeamSchutz(StartBewertTabelle& Tabelle, const TeamGroupListe& TeamGruppen) {
  for (const TeamGroupType& g : TeamGruppen) {
    const int p = Tabelle.Index(g.PilotPtr);
    if (p < 0) continue;
    for (const TeamHelperType& h : g.HelferRootPtr) {
      const int hi = Tabelle.Index(h.HelferPtr);
      if (hi < 0 || hi == p) continue;
      // A cell describes its first pilot: (pilot, helper) carries the pilot mark, (helper, pilot)
      // the helper mark.
      Tabelle.GetAdd(p, hi).TeamschutzPilot = true;
      Tabelle.GetAdd(hi, p).TeamschutzHelfer = true;
    }
  }
}

void FillInGegnerZahl(StartBewertTabelle& Tabelle, const SortDrchgListe& Modell) {
  std::vector<int> mitglieder;
  for (const SortDrchgType* d = Modell.get(); d; d = d->next)
    for (const SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next) {
      mitglieder.clear();
      for (const SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
        mitglieder.push_back(Tabelle.Index(*t));
      // Both directions count. A group of three gives 6 counts, and two pilots who share three
      // groups have 3 in each of their two cells.
      for (int a : mitglieder)
        for (int b : mitglieder)
          if (a >= 0 && b >= 0 && a != b) Zaehle(Tabelle.GetAdd(a, b));
    }
}

void DurchgangBewertung(StartBewertTabelle& Tabelle, const SortDrchgListe& Modell,
                        const TeilnehmerListe& Teilnehmer, const TeamGroupListe& TeamGruppen) {
  // The counts only grow, so without this reset a second rating would still contain the first.
  Tabelle.Done();
  FillInKanalBeleg(Tabelle, Teilnehmer);
  FillInTeamSchutz(Tabelle, TeamGruppen);
  FillInGegnerZahl(Tabelle, Modell);
}

// Scores a placement without changing the table. Earlier meetings add up, so members met once and
// twice give 3; the marks are combined by OR instead of being added per member.
int GetScoreIfPilotIsPlacedInToGroup(const StartBewertTabelle& Tabelle, const SortGroupType* Group,
                                     const SortTeilnType* Teiln) {
  if (!Group || !Teiln) return 0;
  const int t = Tabelle.Index(*Teiln);
  if (t < 0) return 0;
  int score = 0;
  for (const SortTeilnType* m = Group->TeilnRootPtr.get(); m; m = m->next) {
    // Lets a pilot who is already in the group be scored without being compared to himself.
    if (m->TeilnPtr == Teiln->TeilnPtr) continue;
    const StartBewertTabelle::Eintrag* e = Tabelle.Search(t, Tabelle.Index(*m));
    if (!e) continue;
    score += e->AnzDoppelTeilnahmen;
    if (e->Kanal) score |= BEWERT_KANAL;
    if (e->TeamschutzHelfer) score |= BEWERT_TEAMSCHUTZ_HELFER;
    if (e->TeamschutzPilot) score |= BEWERT_TEAMSCHUTZ_PILOT;
  }
  return score;
}

// Counts a placement in both directions, as FillInGegnerZahl does, so the table keeps up without a
// rebuild. Call it once per placement, since a second call counts the same meetings again.
void InsertPilotInToGroupForBewertung(StartBewertTabelle& Tabelle, const SortGroupType* Group,
                                      const SortTeilnType* Teiln) {
  if (!Group || !Teiln) return;
  const int t = Tabelle.Index(*Teiln);
  if (t < 0) return;
  for (const SortTeilnType* m = Group->TeilnRootPtr.get(); m; m = m->next) {
    const int mi = Tabelle.Index(*m);
    if (mi < 0 || mi == t) continue;
    Zaehle(Tabelle.GetAdd(t, mi));
    Zaehle(Tabelle.GetAdd(mi, t));
  }
}

long long BewerteFertigenDurchgang(const StartBewertTabelle& Tabelle) {
  long long summe = 0;
  for (const StartBewertTabelle::Paar& p : Tabelle.Entstehung()) {
    const StartBewertTabelle::Eintrag& e = *Tabelle.Search(p.Erster, p.Zweiter);
    const long long a = e.AnzDoppelTeilnahmen;
    // The fourth power makes repeated meetings expensive: 1, 2 and 3 meetings cost 1, 16 and 81. A
    // pair that met twice is listed in both directions and adds 32. A count of 255 gives
    // 4228250625, too much for a 32-bit int.
    summe += a * a * a * a;
    // Weighted by the count, so a shared channel costs nothing as long as the two never fly in the
    // same group.
    if (e.Kanal) summe += a * BEWERT_KANAL;
    if (e.TeamschutzHelfer) summe += a * BEWERT_TEAMSCHUTZ_HELFER;
    if (e.TeamschutzPilot) summe += a * BEWERT_TEAMSCHUTZ_PILOT;
  }
  return summe;
}

void FillBewertStringGrid(WettbewerbType* Wettbewerb, const SortDrchgListe& Modell,
                          const TeamGroupListe& TeamGruppen, StringGrid* Grid) {
  if (!Grid) return;
  // The grid is reset before the competition is checked, so a null competition does not leave the
  // old table standing.
  Grid->SetColCount(5);
  Grid->SetRowCount(5);
  StringGridClear(Grid, 0, 0);
  if (!Wettbewerb) return;
  StartBewertTabelle tabelle(Wettbewerb->TeilnehmerRootPtr);
  DurchgangBewertung(tabelle, Modell, Wettbewerb->TeilnehmerRootPtr, TeamGruppen);

  // Name order as the name-ordered view has it; before that view was built,
  // the list order.
  std::vector<TeilnehmerType*> zeilen;
  auto nimm = [&](TeilnehmerType* t) {
    // Entries without a surname or a positive EdvNr get no row, though the rating above still
    // includes them.
    if (t && t->EdvNr > 0 && !t->Name.NachnameStr.empty()) zeilen.push_back(t);
  };
  if (!Wettbewerb->TeilnehmerNameRootPtr.empty())
    for (const TeilnehmerLinkType& l : Wettbewerb->TeilnehmerNameRootPtr)
      nimm(l.TeilnehmerPtr);
  else
    for (TeilnehmerType& t : Wettbewerb->TeilnehmerRootPtr)
      nimm(&t);

  const int k = static_cast<int>(zeilen.size());
  // One more row and column hold the names: 7 pilots need 8 by 8, while 2 pilots keep the minimum
  // of 5.
  Grid->SetColCount(std::max(5, k + 1));
  Grid->SetRowCount(std::max(5, k + 1));
  for (int i = 0; i < k; ++i) {
    const u16 name =
        TDataDefForm::CnvNameTypToNameStr(&zeilen[static_cast<std::size_t>(i)]->Name, true);
    Grid->SetCells(0, i + 1, name);
    Grid->SetCells(i + 1, 0, name);
  }
  for (int r = 0; r < k; ++r) {
    // The row is the first pilot of the pair, so "P" in a cell means that the row's pilot has the
    // column's pilot as helper.
    const int ri = tabelle.Index(zeilen[static_cast<std::size_t>(r)]);
    for (int c = 0; c < k; ++c) {
      if (r == c) {
        Grid->SetCells(c + 1, r + 1, u"\\");
        continue;
      }
      const StartBewertTabelle::Eintrag* e =
          tabelle.Search(ri, tabelle.Index(zeilen[static_cast<std::size_t>(c)]));
      if (!e) continue;
      // A helper on the same channel reads "HK" followed by the count; a count of 0 is left out.
      u16 text;
      if (e->TeamschutzPilot) text += u"P";
      if (e->TeamschutzHelfer) text += u"H";
      if (e->Kanal) text += u"K";
      if (e->AnzDoppelTeilnahmen > 0)
        text += TStartreihenfolgeCoreForm::LogZahl(e->AnzDoppelTeilnahmen);
      Grid->SetCells(c + 1, r + 1, text);
    }
  }
}

} // namespace TStartreihenfolgeBewertungForm
