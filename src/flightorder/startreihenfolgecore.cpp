/*
 * Builds one candidate flight order as a model of rounds, groups and participant nodes, and rates
 * it. On the main path, TeilnSortAllDurchg takes round 1 as reference, derives the other rounds
 * from it by order numbers, places those left waiting where they cost least, then loosens bad
 * pairings and places again as long as the score falls. The steps hand on nothing but the model:
 * one that needs meeting counts builds its own table from it. Seed, attempt count and the last
 * score sit in one static object, so the score has to be read before the next distribution.
 */
#include "flightorder/startreihenfolgecore.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "flightorder/startreihenfolgebewertung.h"
#include "flightorder/startreihenfolgeswiointerface.h"
#include "foundation/platform.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"

namespace TStartreihenfolgeCoreForm {

namespace {

// Score and flag belong together: the score counts only while Bewertet is set, and both are reset
// when a distribution starts.
struct Zustand {
  long long DurchgangBewertungsScore = SCORE_UNBEWERTET;
  bool Bewertet = false;
  std::optional<std::uint64_t> Seed;
  // Counts the NeuSeeden calls since the last SetZufallsStart and goes into every seed.
  std::uint64_t Versuch = 0;
  // Not owned; null selects the shared list in TeamGruppen.
  const TeamGroupListe* Teamgruppen = nullptr;
};

Zustand& Z() {
  static Zustand z;
  return z;
}

// Spreads each input bit over the whole result, so that neighbouring inputs such as attempts 1 and
// 2 lead to unrelated seeds. Each step can be undone, so different inputs never give the same
// result.
std::uint64_t Mische(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Only records with a positive number and a surname count as flying; MakeFinalCheck and
// SortEinTeilnehmer go by this same test.
bool Fliegt(const TeilnehmerType& t) {
  return t.EdvNr > 0 && !t.Name.NachnameStr.empty();
}

// The pointers lead into the competition's own list and hold only as long as its records stay
// where they are.
std::vector<TeilnehmerType*> FlugTeilnehmer(WettbewerbType* w) {
  std::vector<TeilnehmerType*> v;
  if (w)
    for (TeilnehmerType& t : w->TeilnehmerRootPtr)
      if (Fliegt(t)) v.push_back(&t);
  return v;
}

// Number of participants, number of groups, and seats in a largest group.
struct Kennzahlen {
  int n = 0, G = 0, GG = 0;
};

// A missing competition counts as zero participants. The distribution steps recompute these
// numbers from the same s, so s must not change between the steps of one model.
Kennzahlen Berechne(WettbewerbType* w, int s) {
  Kennzahlen k;
  k.n = w ? TDataTeilnehmerForm::GetTeilnehmerAnzahl(w->TeilnehmerRootPtr) : 0;
  k.G = TDataWettbewerbForm::CalcAnzahlGruppen(k.n, s);
  k.GG = CalcBestGruppenGroesse(k.n, s);
  return k;
}

int Vorrunden(const WettbewerbType* w) {
  return w ? std::clamp(w->AnzVorrunden, 0, MAX_DURCHGAENGE) : 0;
}

// A table built from the whole model, as every step starts with.
struct Tabelle {
  StartBewertTabelle t;
  // The competition must not be null here. The table is a snapshot of the model: a step that
  // places somebody and goes on scoring has to enter the new meetings itself.
  Tabelle(WettbewerbType* w, const SortDrchgListe& Modell) : t(w->TeilnehmerRootPtr) {
    TStartreihenfolgeBewertungForm::DurchgangBewertung(t, Modell, w->TeilnehmerRootPtr,
                                                       TeamGruppen());
  }
};

void LogTeilnehmerJeDurchgang(const SortDrchgListe& Modell) {
  for (const SortDrchgType* d = Modell.get(); d; d = d->next)
    AddToSortLogList(LogZahl(CountPilotsInDurchg(d)) + u" Teilnehmer in Durchgang " +
                     LogZahl(d->DurchgangNr));
}

// Whether any member of the group is one of the persons.
template <class Pred> bool EinerIn(const SortGroupType* g, Pred pred) {
  for (const SortTeilnType* m = g->TeilnRootPtr.get(); m; m = m->next)
    if (pred(m->TeilnPtr)) return true;
  return false;
}

} // namespace

// Setting the attempt count back to 0 makes the same seed repeat the same draws; an empty Seed
// hands the choice back to the clock.
void SetZufallsStart(std::optional<std::uint64_t> Seed) {
  Z().Seed = Seed;
  Z().Versuch = 0;
  // A run that keeps its reference round draws its first numbers before any
  // attempt re-seeds: they must come from the seed too.
  if (Seed) platform::GetRandom().Seed(Mische(*Seed));
}

void NeuSeeden() {
  Zustand& z = Z();
  ++z.Versuch;
  std::uint64_t basis;
  if (z.Seed) {
    basis = *z.Seed;
  } else {
    const platform::LocalDateTime t = platform::GetClock().Now();
    // Counts the local time in milliseconds with every month taken as 31 days. That is no true
    // span of time, but different times still give different values. The cast on the year makes
    // the whole chain run in 64 bits.
    basis = static_cast<std::uint64_t>(
        ((((static_cast<long long>(t.Year) * 12 + t.Month) * 31 + t.Day) * 24 + t.Hour) * 60 +
         t.Minute) *
            60000LL +
        t.Second * 1000LL + t.Millisecond);
  }
  // The attempt number keeps two attempts within one clock tick apart.
  platform::GetRandom().Seed(Mische(Mische(basis) ^ z.Versuch));
}

// Gives a number from 1 to G. With G = 4 a draw of 0.6 becomes 2.4, cut to 2, plus 1 is 3. The
// clamp holds the result in range should the product reach G; a G below 1 gives 1 without using up
// a random number.
int ZufallsGruppe(int G) {
  if (G < 1) return 1;
  const int k = static_cast<int>(platform::GetRandom().Next() * G) + 1;
  return std::clamp(k, 1, G);
}

// Rounds up: 10 participants in 3 groups give (10 + 2) / 3 = 4 seats. Zero means that no
// distribution is possible.
int CalcBestGruppenGroesse(int n, int s) {
  const int G = TDataWettbewerbForm::CalcAnzahlGruppen(n, s);
  if (G < 1 || n < 1) return 0;
  return (n + G - 1) / G;
}

// Returns how many seats a group may fill at this moment. With n = 10 and G = 3, GG is 4 and gross
// is 3 - (12 - 10) = 1: one group may take 4, and as soon as one has them the answer drops to 3,
// which ends in 4 + 3 + 3. The answer depends on the groups as they stand, so callers ask again
// for each placement.
int GetGruppenGroesse(const SortGroupListe& Gruppen, int n, int G) {
  if (G < 1) return 0;
  const int GG = (n + G - 1) / G;
  const int gross = G - (G * GG - n);
  int volle = 0;
  for (const SortGroupType* g = Gruppen.get(); g; g = g->next)
    if (g->Anzahl == GG) ++volle;
  return volle < gross ? GG : GG - 1;
}

// Keeps the address, not the content, so the list has to outlive its use here; null goes back to
// the shared list.
void SetTeamGruppen(const TeamGroupListe* Liste) {
  Z().Teamgruppen = Liste;
}

const TeamGroupListe& TeamGruppen() {
  return Z().Teamgruppen ? *Z().Teamgruppen
                         : TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr();
}

// Meaningful only while GetLastBewertet is true; otherwise it is the unrated mark.
long long GetLastBewertungsScore() {
  return Z().DurchgangBewertungsScore;
}
bool GetLastBewertet() {
  return Z().Bewertet;
}

// ---------------------------------------------------------------------------
// The reference round

bool SortEinPilotTeamSchutz(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s,
                            int DurchgangNr) {
  // Places the protected pilots first, before helpers and the rest fill the groups. It expects a
  // round that was just emptied, since it does not look whether a pilot is already placed. False
  // means that some pilot found no group, and the round is then left partly filled.
  const Kennzahlen k = Berechne(Wettbewerb, s);
  if (k.G < 1) return true;
  const TeamGroupListe& tg = TeamGruppen();
  std::unordered_map<const TeilnehmerType*, const TeamGroupType*> gruppeVon;
  // try_emplace keeps the first team group if a pilot heads several.
  for (const TeamGroupType& g : tg)
    gruppeVon.try_emplace(g.PilotPtr, &g);
  SortDrchgType* d = GetDurchgPtr(Modell, DurchgangNr);
  for (const TeamGroupType& g : tg) {
    const TeilnehmerType* pilot = g.PilotPtr;
    int t = 0;
    int nr = ZufallsGruppe(k.G);
    for (;;) {
      SortGroupType* x = GetGroupPtr(d->GroupRootPtr, nr);
      // The conflict is tested in both directions: a member may be a helper of this pilot, or a
      // pilot who lists this one as his helper. Either way the two may not share a group.
      const bool konflikt = EinerIn(x, [&](const TeilnehmerType* m) {
        if (TStartreihenfolgeTeamgruppeForm::SearchTeamHelperPtr(g.HelferRootPtr, m)) return true;
        auto it = gruppeVon.find(m);
        return it != gruppeVon.end() && TStartreihenfolgeTeamgruppeForm::SearchTeamHelperPtr(
                                            it->second->HelferRootPtr, pilot);
      });
      if (!konflikt && CountPilotsInGroup(x) < GetGruppenGroesse(d->GroupRootPtr, k.n, k.G)) {
        InsertPilotInToGroup(x, g.PilotPtr)->TeamSchutz = true;
        break;
      }
      // Goes round the groups from the random start. With G = 3 and start 2 it tries 2, 3, 1 and 2
      // again, then gives up, so every group has been tried by then.
      nr = nr % k.G + 1;
      if (++t > k.G) return false;
    }
  }
  return true;
}

bool SortEinHelferTeamSchutz(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s,
                             int DurchgangNr) {
  // Runs after the pilots are placed, because a helper's group is chosen by which pilots already
  // sit in it. A helper has to avoid his pilots but may share a group with other helpers.
  const Kennzahlen k = Berechne(Wettbewerb, s);
  if (k.G < 1) return true;
  SortDrchgType* d = GetDurchgPtr(Modell, DurchgangNr);
  // A person listed by several pilots keeps away from all of them, not only
  // from the pilot whose team group placed him.
  std::unordered_map<const TeilnehmerType*, std::vector<const TeilnehmerType*>> pilotenVon;
  for (const TeamGroupType& g : TeamGruppen())
    for (const TeamHelperType& h : g.HelferRootPtr)
      pilotenVon[h.HelferPtr].push_back(g.PilotPtr);
  for (const TeamGroupType& g : TeamGruppen())
    for (const TeamHelperType& h : g.HelferRootPtr) {
      // Already placed, either as a protected pilot himself or through the team group of another
      // pilot.
      if (SearchTeilnehmerInDurchg(d->GroupRootPtr, h.HelferPtr)) continue;
      const std::vector<const TeilnehmerType*>& piloten = pilotenVon[h.HelferPtr];
      auto mitPilot = [&](const SortGroupType* x) {
        return EinerIn(x, [&](const TeilnehmerType* m) {
          return std::find(piloten.begin(), piloten.end(), m) != piloten.end();
        });
      };
      int t = 0;
      int nr = ZufallsGruppe(k.G);
      SortGroupType* x = GetGroupPtr(d->GroupRootPtr, nr);
      // Room and conflict are both tested again after each move; the walk wraps round as for the
      // pilots and gives up after G moves without a fit.
      while (mitPilot(x) || CountPilotsInGroup(x) >= GetGruppenGroesse(d->GroupRootPtr, k.n, k.G)) {
        nr = nr % k.G + 1;
        x = GetGroupPtr(d->GroupRootPtr, nr);
        if (++t > k.G) return false;
      }
      InsertPilotInToGroup(x, h.HelferPtr)->TeamSchutz = true;
    }
  return true;
}

bool SortEinTeilnehmer(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s, int DurchgangNr) {
  // Fills the remaining seats with everybody still missing from the round. Channel and team
  // conflicts are not looked at here, so false can only mean that no group had room.
  const Kennzahlen k = Berechne(Wettbewerb, s);
  if (k.G < 1) return true;
  SortDrchgType* d = GetDurchgPtr(Modell, DurchgangNr);
  for (TeilnehmerType* p : FlugTeilnehmer(Wettbewerb)) {
    if (SearchTeilnehmerInDurchg(d->GroupRootPtr, p)) continue;
    int t = 0;
    int nr = ZufallsGruppe(k.G);
    SortGroupType* x = GetGroupPtr(d->GroupRootPtr, nr);
    while (CountPilotsInGroup(x) >= GetGruppenGroesse(d->GroupRootPtr, k.n, k.G)) {
      nr = nr % k.G + 1;
      x = GetGroupPtr(d->GroupRootPtr, nr);
      if (++t > k.G) return false;
    }
    InsertPilotInToGroup(x, p)->TeamSchutz = false;
  }
  return true;
}

bool SortDurchgangRandom(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s,
                         int DurchgangNr) {
  const u16 nr = LogZahl(DurchgangNr);
  // A round that is not to be sorted serves as reference just as it is, and nothing is drawn or
  // re-seeded.
  if (!TStartreihenfolgeSwIoInterfaceForm::DiesenDurchgangSortieren(DurchgangNr)) {
    AddToSortLogList(u"Bereits bestehender Durchgang " + nr +
                     u" wird Referenzdurchgang als Referenzdurchgang verwendet.");
    return true;
  }
  AddToSortLogList(u"Verteilung durch Zufall Durchgang " + nr + u" als Referenzdurchgang:");
  bool piloten = false, helfer = false, alle = false;
  for (int versuch = 1; versuch <= 10 && !alle; ++versuch) {
    // Each attempt needs a new seed and an empty round; leftovers of a failed attempt would take
    // seats and make the later steps skip people.
    NeuSeeden();
    LeereDurchgang(GetDurchgPtr(Modell, DurchgangNr));
    // Each stage runs only if the one before it succeeded, so after the loop the three flags tell
    // at which stage the last attempt got stuck, and the log message is chosen from them.
    piloten = SortEinPilotTeamSchutz(Modell, Wettbewerb, s, DurchgangNr);
    helfer = piloten && SortEinHelferTeamSchutz(Modell, Wettbewerb, s, DurchgangNr);
    alle = helfer && SortEinTeilnehmer(Modell, Wettbewerb, s, DurchgangNr);
  }
  if (alle)
    AddToSortLogList(u"Durchgang " + nr + u" vollständig und konfliktfrei verteilt.");
  else if (!piloten)
    AddToSortLogList(u"Pilot-Helfer-Konflikt bez. Teamschutz Durchgang " + nr +
                     u" konnte nicht gelöst werden.");
  else if (!helfer)
    AddToSortLogList(u"Helfer-Helfer-Konflikt bez. Teamschutz Durchgang " + nr +
                     u" konnte nicht gelöst werden.");
  else
    AddToSortLogList(u"Teilnehmer im Durchgang " + nr +
                     u" konnten nicht konfliktfrei verteilt werden.");
  return alle;
}

// ---------------------------------------------------------------------------
// Permutation

void OrdnungsNummerVergabeTeilnehmer(SortDrchgListe& Modell, int DurchgangNr, int GG) {
  // Gives each group of the round its own block of GG numbers: with GG = 4 group 1 gets 1 to 4 and
  // group 2 gets 5 to 8. A group of 3 leaves the last number of its block unused, so gaps are
  // normal. Groups have to be numbered from 1 without a hole, because the walk ends at the first
  // missing one.
  SortDrchgType* r = GetDurchgPtr(Modell, DurchgangNr);
  for (int k = 1;; ++k) {
    SortGroupType* g = SearchGroupPtr(r->GroupRootPtr, k);
    if (!g) break;
    int nr = (k - 1) * GG;
    for (SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
      t->OrdnungsNr = ++nr;
  }
}

// Walks to the end on purpose of its result: with a number given twice the last node counts, as in
// the lookup map of SortDurchgangPermutation.
SortTeilnType* SearchOrdnungNummer(const SortTeilnListe& Teilnehmer, int OrdnungsNr) {
  SortTeilnType* gefunden = nullptr;
  for (SortTeilnType* t = Teilnehmer.get(); t; t = t->next)
    if (t->OrdnungsNr == OrdnungsNr) gefunden = t;
  return gefunden;
}

SortGroupType* SearchOrdnungsNummerInGroups(const SortGroupListe& Gruppen, int OrdnungsNr) {
  SortGroupType* gefunden = nullptr;
  for (SortGroupType* g = Gruppen.get(); g; g = g->next)
    if (SearchOrdnungNummer(g->TeilnRootPtr, OrdnungsNr)) gefunden = g;
  return gefunden;
}

bool SortDurchgangPermutation(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s, int Anzahl,
                              int RefDurchgang) {
  // Fills the rounds up to Anzahl from the reference round, seating people only where they meet
  // nobody again and have no conflict. Whoever does not fit stays out and is left to the best-fit
  // step, so the result is true even with gaps. The competition must not be null.
  Tabelle tab(Wettbewerb, Modell);
  const Kennzahlen k = Berechne(Wettbewerb, s);
  SortDrchgType* ref = GetDurchgPtr(Modell, RefDurchgang);
  OrdnungsNummerVergabeTeilnehmer(Modell, RefDurchgang, k.GG);

  // The reference round does not change below: the node of each order number
  // (the last one a walk finds) is looked up once.
  std::unordered_map<int, SortTeilnType*> nachOrdnung;
  for (SortGroupType* g = ref->GroupRootPtr.get(); g; g = g->next)
    for (SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
      nachOrdnung[t->OrdnungsNr] = t;

  // b is the first order number tried for a group and c the distance to the next. With GG = 4 and
  // G = 3 the first group tries 1, 5, 9, one from each reference group, the next one 2, 6, 10.
  // After four groups b returns to 1 and c becomes 5, giving 1, 6, 11. Both carry over from round
  // to round, so later rounds take other combinations.
  int b = 1, c = k.GG;
  const int ende = k.GG * k.G;
  std::vector<char> platziert(static_cast<std::size_t>(tab.t.AnzahlTeilnehmer()));
  std::unordered_map<int, char> ordnungVergeben;
  for (int r = 1; r <= Anzahl; ++r) {
    if (r == RefDurchgang) continue;
    AddToSortLogList(u"Verteilung durch Permutation Durchgang " + LogZahl(r));
    SortDrchgType* ziel = GetDurchgPtr(Modell, r);
    std::fill(platziert.begin(), platziert.end(), 0);
    ordnungVergeben.clear();
    // People already sitting in the target round are marked first, so that they are not placed a
    // second time.
    for (SortGroupType* g = ziel->GroupRootPtr.get(); g; g = g->next)
      for (SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next) {
        if (const int i = tab.t.Index(*t); i >= 0) platziert[static_cast<std::size_t>(i)] = 1;
        ordnungVergeben[t->OrdnungsNr] = 1;
      }
    for (int gruppe = 1; gruppe <= k.G; ++gruppe) {
      // c is at least 1, so e runs out.
      for (int e = b; e <= ende; e += std::max(c, 1)) {
        auto it = nachOrdnung.find(e);
        // A gap in the numbering, left by a reference group with fewer than GG members.
        if (it == nachOrdnung.end()) continue;
        SortTeilnType* kandidat = it->second;
        const int i = tab.t.Index(*kandidat);
        // A participant unknown to the table has no index, so the round itself is searched for
        // him.
        const bool schonDa =
            i >= 0 ? platziert[static_cast<std::size_t>(i)] != 0
                   : SearchTeilnehmerInDurchg(ziel->GroupRootPtr, kandidat->TeilnPtr) != nullptr;
        if (schonDa || ordnungVergeben.count(e)) continue;
        SortGroupType* x = GetGroupPtr(ziel->GroupRootPtr, gruppe);
        // Only a score of exactly 0 is accepted here; compromises are left to
        // SortDurchgangBestFit.
        if (TStartreihenfolgeBewertungForm::GetScoreIfPilotIsPlacedInToGroup(tab.t, x, kandidat) ==
                0 &&
            CountPilotsInGroup(x) < GetGruppenGroesse(ziel->GroupRootPtr, k.n, k.G)) {
          SortTeilnType* neu = InsertPilotInToGroup(x, kandidat->TeilnPtr);
          // Keeps the table in step with the model. Without it the same two people would still
          // score 0 together in the next group or round.
          TStartreihenfolgeBewertungForm::InsertPilotInToGroupForBewertung(tab.t, x, neu);
          if (i >= 0) platziert[static_cast<std::size_t>(i)] = 1;
          ordnungVergeben[neu->OrdnungsNr] = 1;
        }
      }
      // Moves on once per group, whether or not anybody was placed in it.
      if (++b > k.GG) {
        b = 1;
        ++c;
      }
    }
  }
  LogTeilnehmerJeDurchgang(Modell);
  return true;
}

// ---------------------------------------------------------------------------
// Ordering steps

void SortUnsortierteTeilnehmerNachSperrigkeit(WettbewerbType* Wettbewerb, SortDrchgListe& Modell) {
  AddToSortLogList(u"Sortiere alle \"unsortierten\" Teilnehmer nach \"Sperrigkeit\".");
  if (!Wettbewerb) return;
  // One table serves all rounds, because nobody is placed while the waiting lists are being
  // ordered.
  Tabelle tab(Wettbewerb, Modell);
  std::vector<std::pair<std::unique_ptr<SortTeilnType>, long long>> rest;
  for (SortDrchgType* d = Modell.get(); d; d = d->next) {
    rest.clear();
    while (!d->UnSortedRootPtr.empty()) {
      std::unique_ptr<SortTeilnType> t = d->UnSortedRootPtr.pop_front();
      // The bulk of a participant is the sum of his placing scores over the groups of this round;
      // a high sum means that he fits badly almost anywhere or very badly somewhere.
      long long summe = 0;
      for (const SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next)
        summe +=
            TStartreihenfolgeBewertungForm::GetScoreIfPilotIsPlacedInToGroup(tab.t, g, t.get());
      rest.emplace_back(std::move(t), summe);
    }
    // The least bulky one (the first of equals) goes to the front each time,
    // so the bulkiest ends first.
    while (!rest.empty()) {
      // Sums of 5, 0 and 9 are taken as 0, 5, 9, and since each goes to the front the list reads
      // 9, 5, 0. Best fit starts at the head, so the difficult ones choose while more seats are
      // free.
      auto kleinste = rest.begin();
      for (auto it = rest.begin(); it != rest.end(); ++it)
        if (it->second < kleinste->second) kleinste = it;
      d->UnSortedRootPtr.push_front(std::move(kleinste->first));
      rest.erase(kleinste);
    }
  }
}

void SortGruppenNachGroesse(SortDrchgListe& Modell) {
  AddToSortLogList(u"Sortiere alle Gruppen nach Größe.");
  // The largest group is taken out each time and put in front, so the smallest ends first: sizes
  // 3, 1, 4 become 1, 3, 4. Best fit keeps the first of equally good groups and thereby prefers
  // the smaller one. Groups of equal size change their relative order.
  for (SortDrchgType* d = Modell.get(); d; d = d->next) {
    SortGroupListe neu;
    while (!d->GroupRootPtr.empty()) {
      SortGroupType* groesste = d->GroupRootPtr.get();
      for (SortGroupType* g = groesste; g; g = g->next)
        if (g->Anzahl > groesste->Anzahl) groesste = g;
      neu.push_front(d->GroupRootPtr.unlink(groesste));
    }
    d->GroupRootPtr = std::move(neu);
  }
}

void SortDurchgNachGroesse(SortDrchgListe& Modell) {
  AddToSortLogList(u"Sortiere alle Durchgänge nach Größe.");
  // Works the other way round from the groups: the smallest round is taken first, so the fullest
  // ends in front. From here on the position in the list says nothing about the round number, so
  // rounds have to be found by DurchgangNr.
  SortDrchgListe neu;
  while (!Modell.empty()) {
    SortDrchgType* kleinste = Modell.get();
    int kleinsteAnzahl = CountPilotsInDurchg(kleinste);
    for (SortDrchgType* d = kleinste->next; d; d = d->next)
      if (const int a = CountPilotsInDurchg(d); a < kleinsteAnzahl) {
        kleinste = d;
        kleinsteAnzahl = a;
      }
    neu.push_front(Modell.unlink(kleinste));
  }
  Modell = std::move(neu);
}

// ---------------------------------------------------------------------------
// Best fit and optimisation

bool SortDurchgangBestFit(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s, int Mode) {
  // Seats waiting participants in the non-full group with the lowest score, even if that score is
  // not 0. Mode limits who is considered. Only with INSERTMODE_ALL does an unplaced participant
  // make the result false; in the other modes he is logged and keeps waiting for the later pass.
  if (!Wettbewerb) return true;
  Tabelle tab(Wettbewerb, Modell);
  const Kennzahlen k = Berechne(Wettbewerb, s);
  bool ergebnis = true;

  std::unordered_map<const TeilnehmerType*, char> gelistet, pilot;
  for (const TeamGroupType& g : TeamGruppen()) {
    pilot[g.PilotPtr] = 1;
    for (const TeamHelperType& h : g.HelferRootPtr)
      gelistet[h.HelferPtr] = 1;
  }
  // INSERTMODE_ALL is compared as a whole and also admits people in no team group; the other modes
  // are tested as bits, and a person who is both helper and pilot matches either.
  auto relevant = [&](const SortTeilnType* t) {
    if (Mode == INSERTMODE_ALL) return true;
    return ((Mode & INSERTMODE_HELPER) && gelistet.count(t->TeilnPtr)) ||
           ((Mode & INSERTMODE_PILOTS) && pilot.count(t->TeilnPtr));
  };

  for (SortDrchgType* d = Modell.get(); d; d = d->next) {
    const u16 nr = LogZahl(d->DurchgangNr);
    if (Mode == INSERTMODE_ALL) {
      AddToSortLogList(u"Verteile übrige bislang unsortierte Teilnehmer in Durchgang " + nr);
    } else {
      if (Mode & INSERTMODE_HELPER)
        AddToSortLogList(u"Verteile unsortierte Teamschutz-Helfer in Durchgang " + nr);
      if (Mode & INSERTMODE_PILOTS)
        AddToSortLogList(u"Verteile unsortierte Teamschutz-Piloten in Durchgang " + nr);
    }
    // The permutation makes a group only when it tries somebody for it; with
    // small groups late rounds lack some, and those still waiting would find
    // no room however long the draw is repeated.
    if (!d->UnSortedRootPtr.empty())
      for (int nr = 1; nr <= k.G; ++nr)
        GetGroupPtr(d->GroupRootPtr, nr);
    SortTeilnType* t = d->UnSortedRootPtr.get();
    while (t) {
      if (!relevant(t)) {
        t = t->next;
        continue;
      }
      // Asked anew for each participant, since the previous placement may have filled the last
      // larger group.
      const int erlaubt = GetGruppenGroesse(d->GroupRootPtr, k.n, k.G);
      SortGroupType* wahl = nullptr;
      int wahlScore = 0;
      for (SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next) {
        if (g->Anzahl >= erlaubt) continue;
        const int sc =
            TStartreihenfolgeBewertungForm::GetScoreIfPilotIsPlacedInToGroup(tab.t, g, t);
        // The strict comparison keeps the first of equal groups, which makes the group order
        // count.
        if (!wahl || sc < wahlScore) {
          wahl = g;
          wahlScore = sc;
        }
      }
      if (wahl) {
        // The node itself moves from the waiting list into the group, so ownership passes on and
        // no copy is made.
        SortTeilnType* platziert = GruppeVornEinfuegen(wahl, d->UnSortedRootPtr.unlink(t));
        TStartreihenfolgeBewertungForm::InsertPilotInToGroupForBewertung(tab.t, wahl, platziert);
        // The old successor is lost once the node has moved, so the walk starts again at the head.
        // Each restart follows a placement that shortened the list, which is why the loop ends.
        t = d->UnSortedRootPtr.get();
        continue;
      }
      if (Mode == INSERTMODE_ALL)
        ergebnis = false;
      else
        AddToSortLogList(u"Nicht behebbarer Teamschutz- oder Kanalkonflikt aufgetreten.");
      t = t->next;
    }
  }
  LogTeilnehmerJeDurchgang(Modell);
  return ergebnis;
}

bool SortDurchgangOptimization(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s) {
  // Takes participants out of groups in which they meet somebody too often or against team
  // protection, and puts them on the waiting list. The model is incomplete afterwards until
  // SortDurchgangBestFit has run.
  if (!Wettbewerb) return true;
  Tabelle tab(Wettbewerb, Modell);
  const Kennzahlen k = Berechne(Wettbewerb, s);
  // The number of meetings a pair may have: GG = 4 and G = 3 give 4 / 3 + 1 = 2, so a pair is
  // loosened from 3 meetings on. With GG = 4 and G = 5 the limit is 1.
  const int L = std::max(1, k.GG / std::max(1, k.G) + 1);
  AddToSortLogList(u"Löse Teilnehmer mit hoher Wiederholungsrate aus der Verteilliste");

  // Per round the group of every participant: a participant is in at most
  // one group of a round, so "every group holding both" is his group when
  // the other one is in it too.
  struct Runde {
    SortDrchgType* d;
    bool sortieren;
    std::vector<SortGroupType*> gruppeVon;
  };
  std::vector<Runde> runden;
  // Sized by every record of the list, flying or not, because the table's indices run over all of
  // them.
  const std::size_t n = static_cast<std::size_t>(tab.t.AnzahlTeilnehmer());
  for (SortDrchgType* d = Modell.get(); d; d = d->next) {
    Runde r{d, TStartreihenfolgeSwIoInterfaceForm::DiesenDurchgangSortieren(d->DurchgangNr),
            std::vector<SortGroupType*>(n, nullptr)};
    for (SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next)
      for (SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
        if (const int i = tab.t.Index(*t); i >= 0 && !r.gruppeVon[static_cast<std::size_t>(i)])
          r.gruppeVon[static_cast<std::size_t>(i)] = g;
    runden.push_back(std::move(r));
  }

  // The table is only read below, so this reference and its iterators stay valid. Its counts
  // remain those from the start, even after people have been taken out.
  const std::vector<StartBewertTabelle::Paar>& paare = tab.t.Entstehung();
  for (auto p = paare.rbegin(); p != paare.rend(); ++p) {
    const StartBewertTabelle::Eintrag& e = *tab.t.Search(p->Erster, p->Zweiter);
    const int a = e.AnzDoppelTeilnahmen;
    // Under team protection a single meeting is already too many; otherwise the limit L applies.
    const bool schlecht = a > L || (a > 0 && (e.TeamschutzPilot || e.TeamschutzHelfer));
    if (!schlecht) continue;
    const std::size_t ai = static_cast<std::size_t>(p->Erster);
    const std::size_t bi = static_cast<std::size_t>(p->Zweiter);
    for (Runde& r : runden) {
      if (!r.sortieren) {
        AddToSortLogList(u"Durchgang " + LogZahl(r.d->DurchgangNr) +
                         u" wird ist bereits sortiert und wird bez. Optimierung nicht "
                         u"berücksichtigt.");
        continue;
      }
      SortGroupType* g = r.gruppeVon[ai];
      // Only the first of the pair is taken out. Should the mirrored pair come up later, it finds
      // him gone from the group and leaves the other one seated.
      if (!g || r.gruppeVon[bi] != g) continue;
      SortTeilnType* knoten = SearchTeilnehmerInGroup(g->TeilnRootPtr, tab.t.Teilnehmer(p->Erster));
      if (!knoten) continue;
      std::unique_ptr<SortTeilnType> raus = g->TeilnRootPtr.unlink(knoten);
      // Anzahl is a separate counter that unlinking from the member list does not touch; the size
      // rules of best fit depend on it.
      --g->Anzahl;
      r.d->UnSortedRootPtr.push_front(std::move(raus));
      // Keeps the lookup in step, so that further pairs with this participant do not try to remove
      // him from the round again.
      r.gruppeVon[ai] = nullptr;
    }
  }
  LogTeilnehmerJeDurchgang(Modell);
  return true;
}

// ---------------------------------------------------------------------------
// Start slots, rating, completeness

bool CheckStartPlatzFrei(const SortTeilnListe& Teilnehmer, int StartPlatz) {
  for (const SortTeilnType* t = Teilnehmer.get(); t; t = t->next)
    if (t->StartPlatz == StartPlatz) return false;
  return true;
}

void SetStartplatz(SortDrchgListe& Modell) {
  // Gives the k members of each group the slots 1 to k in random order. An empty group is passed
  // over before the clamp, whose bounds would then be reversed.
  for (SortDrchgType* d = Modell.get(); d; d = d->next)
    for (SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next) {
      const int k = static_cast<int>(g->TeilnRootPtr.size());
      // All slots are cleared first; old ones would otherwise count as taken and the search for a
      // free slot might not end.
      for (SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
        t->StartPlatz = -1;
      for (SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next) {
        // With k = 4, a draw of 3 and slots 3 and 4 taken, the search goes 3, 4, 1 and takes 1.
        int j = std::clamp(static_cast<int>(platform::GetRandom().Next() * k) + 1, 1, k);
        // Fewer than k slots are taken, so a free one turns up within k steps.
        while (!CheckStartPlatzFrei(g->TeilnRootPtr, j))
          j = j % k + 1;
        t->StartPlatz = j;
      }
    }
}

long long BewerteFertigenDurchgang(WettbewerbType* Wettbewerb, const SortDrchgListe& Modell) {
  // The table is built afresh from the finished model, so the score does not depend on which steps
  // led to it. Without a competition the score is 0.
  long long score = 0;
  if (Wettbewerb) {
    Tabelle tab(Wettbewerb, Modell);
    score = TStartreihenfolgeBewertungForm::BewerteFertigenDurchgang(tab.t);
  }
  AddToSortLogList(u"Erreichter Verteilscore: " + LogZahl(score));
  return score;
}

long long MakeFinalCheck(WettbewerbType* Wettbewerb, const SortDrchgListe& Modell) {
  // Returns a surcharge for the rating: 0 for a complete model, otherwise one fixed amount however
  // many rules are broken. Complete means that each round holds every flying participant exactly
  // once and that group sizes differ by at most one.
  const std::vector<TeilnehmerType*> teilnehmer = FlugTeilnehmer(Wettbewerb);
  const int n = static_cast<int>(teilnehmer.size());
  std::unordered_map<const TeilnehmerType*, int> gesehen;
  int kleinste = std::numeric_limits<int>::max(), groesste = -1;
  bool ok = true;
  // Counts the rounds in walking order and marks in the map when somebody was last seen, so the
  // map need not be emptied between rounds.
  int runde = 0;
  for (const SortDrchgType* d = Modell.get(); d; d = d->next) {
    ++runde;
    for (const SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next) {
      kleinste = std::min(kleinste, g->Anzahl);
      groesste = std::max(groesste, g->Anzahl);
      for (const SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
        gesehen[t->TeilnPtr] = runde;
    }
    // Together with the check below this rules out duplicates: n seats that contain all n
    // different people leave no seat for a second entry.
    if (CountPilotsInDurchg(d) != n) ok = false;
    for (const TeilnehmerType* t : teilnehmer) {
      auto it = gesehen.find(t);
      if (it == gesehen.end() || it->second != runde) ok = false;
    }
  }
  // Sizes are compared across all rounds, not within each one; without any group groesste is still
  // -1 and the test is skipped.
  if (groesste >= 0 && groesste - kleinste > 1) ok = false;
  return ok ? 0 : SCORE_UNVOLLSTAENDIG;
}

// ---------------------------------------------------------------------------
// Candidates

void TeilnSortAllDurchg(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s) {
  // Makes up to ten complete draws and ends at the first one whose improvement has come to a
  // standstill. Each draw resets the score and the flag, so a failed one cannot pass on the result
  // of the draw before.
  Zustand& z = Z();
  z.DurchgangBewertungsScore = SCORE_UNBEWERTET;
  z.Bewertet = false;
  if (!Wettbewerb) return;
  const int vorrunden = Vorrunden(Wettbewerb);
  constexpr long long kUnendlich = std::numeric_limits<long long>::max();

  for (int versuch = 1; versuch <= 10; ++versuch) {
    z.DurchgangBewertungsScore = SCORE_UNBEWERTET;
    z.Bewertet = false;
    bool ok = SortDurchgangRandom(Modell, Wettbewerb, s, 1);
    if (ok) {
      ClearNewDurchgang(Modell, Wettbewerb, vorrunden, 1);
      SortDurchgangPermutation(Modell, Wettbewerb, s, vorrunden, 1);
      // Has to follow the permutation, since it is the people left out there that the best-fit
      // passes look for in the waiting lists.
      AddUnsortedToUnsortedList(Modell, 1);
      SortUnsortierteTeilnehmerNachSperrigkeit(Wettbewerb, Modell);
      SortGruppenNachGroesse(Modell);
      SortDurchgNachGroesse(Modell);
      // Helpers, then protected pilots, then everybody else: those with protection conflicts
      // choose while there is still room. The waiting lists are ordered anew before each pass,
      // because the placements in between change the scores.
      ok = SortDurchgangBestFit(Modell, Wettbewerb, s, INSERTMODE_HELPER);
      if (ok) {
        SortUnsortierteTeilnehmerNachSperrigkeit(Wettbewerb, Modell);
        ok = SortDurchgangBestFit(Modell, Wettbewerb, s, INSERTMODE_PILOTS);
      }
      if (ok) {
        SortUnsortierteTeilnehmerNachSperrigkeit(Wettbewerb, Modell);
        ok = SortDurchgangBestFit(Modell, Wettbewerb, s, INSERTMODE_ALL);
      }
    }
    bool fertig = false;
    if (ok) {
      long long score =
          BewerteFertigenDurchgang(Wettbewerb, Modell) + MakeFinalCheck(Wettbewerb, Modell);
      long long besterScore = kUnendlich;
      SortDrchgListe besteKopie;
      for (int schritt = 1; schritt <= 10; ++schritt) {
        // Standstill is the first pass that does not improve. With 900, 700 and 750, pass 1 keeps
        // 900, pass 2 keeps 700, and pass 3 sees 750, puts the copy rated 700 back and ends. An
        // equal score ends the loop too, but keeps the newer model.
        fertig = score >= besterScore;
        if (score <= besterScore) {
          besterScore = score;
          DoneDrchg(besteKopie);
          CopyDrchg(Modell, besteKopie);
        } else {
          score = besterScore;
          DoneDrchg(Modell);
          CopyDrchg(besteKopie, Modell);
        }
        if (fertig) break;
        SortDurchgangOptimization(Modell, Wettbewerb, s);
        SortUnsortierteTeilnehmerNachSperrigkeit(Wettbewerb, Modell);
        SortGruppenNachGroesse(Modell);
        SortDurchgNachGroesse(Modell);
        if (SortDurchgangBestFit(Modell, Wettbewerb, s, INSERTMODE_ALL)) {
          SetStartplatz(Modell);
          score = BewerteFertigenDurchgang(Wettbewerb, Modell) + MakeFinalCheck(Wettbewerb, Modell);
        } else {
          // Some participants found no group: this model must not pass for
          // the one rated last. The next pass goes back to the best copy.
          score = kUnendlich;
        }
      }
      DoneDrchg(besteKopie);
      // The infinite mark is still there only when the last pass left somebody without a group;
      // such a model stays unrated.
      if (score != kUnendlich) {
        z.DurchgangBewertungsScore = score;
        z.Bewertet = true;
      }
    }
    if (ok && fertig) return;
    AddToSortLogList(u"=============================================");
    AddToSortLogList(u"Zu viele Konflikte, starte Verteilung erneut.");
  }
}

void TeilnSortOhneGruppenstart(SortDrchgListe& Modell, WettbewerbType* Wettbewerb) {
  // Draws round 1 and carries it over to the other rounds. No rating takes place, so score and
  // flag stay unrated even on success; if all ten attempts fail, nothing is copied.
  Zustand& z = Z();
  z.DurchgangBewertungsScore = SCORE_UNBEWERTET;
  z.Bewertet = false;
  if (!Wettbewerb) return;
  for (int versuch = 1; versuch <= 10; ++versuch) {
    if (!SortDurchgangRandom(Modell, Wettbewerb, 1, 1)) continue;
    // Everybody flies in group 1 in the end: the random group number is the
    // start slot.
    if (TStartreihenfolgeSwIoInterfaceForm::DiesenDurchgangSortieren(1))
      if (SortDrchgType* d = SearchDurchgPtr(Modell, 1))
        for (SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next)
          for (SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
            t->StartPlatz = g->GruppeNr;
    CopyNewDurchgang(Modell, Wettbewerb, Vorrunden(Wettbewerb), 1);
    return;
  }
}

} // namespace TStartreihenfolgeCoreForm
