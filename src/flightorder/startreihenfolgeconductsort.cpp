/*
 * Runs the search for a flight order as a state machine that advances one step per call of
 * SortierTask. InitStartreihenfolge arms it; the steps then copy the model into candidates, sort
 * one candidate per call, pick the best, optionally improve it in a background thread, write it
 * back and discard the candidates. All steps share the one Zustand behind Z(). While the thread
 * runs it works on an element of the candidate list, so that list may only be changed after
 * SucheBeenden or once the thread has finished.
 */
#include "flightorder/startreihenfolgeconductsort.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <memory>
#include <string>

#include "flightorder/startreihenfolgecore.h"
#include "flightorder/startreihenfolgegruendlich.h"
#include "flightorder/startreihenfolgeswiointerface.h"

namespace TStartreihenfolgeConductSortForm {

namespace {

// Holds both the settings, which outlast a run, and the data of the current run. AnzahlKandidaten
// here is the setting; SortierTaskInit copies it into Sort, so a change during the sorting does
// not disturb the candidates already laid out.
struct Zustand {
  SortType Sort;
  int State = SORT_STATE_IDLE;
  int AnzahlKandidaten = COUNT_VERTEIL;
  bool VerlaufZeigen = false;
  bool ErgebnismatrixZeigen = true;
  std::function<void()> Ergebnismatrix;
  bool Gruendlich = false;
  long long GruendlichSchritte = 0;
  std::optional<std::chrono::steady_clock::time_point> GruendlichEnde;
  std::chrono::steady_clock::time_point Laufbeginn{};
  std::unique_ptr<GruendlicheSuche> Suche;
  std::future<void> SucheLaeuft;
  std::atomic<bool> SucheStopp{false};
  // -1 means that no thorough search has delivered a result for the latest rating.
  long long GruendlichVorher = -1;
  long long GruendlichGemacht = 0;
  std::string GruendlichHerkunft;
};

Zustand& Z() {
  static Zustand z;
  return z;
}

using TStartreihenfolgeCoreForm::AddToSortLogList;

// Stops a search under way and waits for its thread; it works on a
// candidate, so this comes before the candidates go.
void SucheBeenden(Zustand& z) {
  if (z.SucheLaeuft.valid()) {
    z.SucheStopp = true;
    // wait() instead of get() drops an exception of the abandoned search together with its future.
    // The flag is cleared only after the thread has ended, or the search might miss the request to
    // stop.
    z.SucheLaeuft.wait();
    z.SucheLaeuft = {};
  }
  z.Suche.reset();
  z.SucheStopp = false;
}

// Empties the candidates but leaves the list at its length; SortierTaskInit gives it the new size.
void KandidatenWeg(SortType& s) {
  SucheBeenden(Z());
  for (SortDrchgListe& k : s.DurchgRootPtr)
    TStartreihenfolgeCoreForm::DoneDrchg(k);
}

// BestScoreIndex counts from 1 and must already lie within the candidate list.
void BestenZurueckschreiben(SortType& s) {
  TStartreihenfolgeSwIoInterfaceForm::WriteRelevantWettDatenAfterPilotSort(
      s.DurchgRootPtr[static_cast<std::size_t>(s.BestScoreIndex - 1)], true);
  AddToSortLogList(u"Auszählung mit Ergebnis " + TStartreihenfolgeCoreForm::LogZahl(s.BestScore) +
                   u" wird verwendet");
}

} // namespace

// Only takes over the parameters and starts the clock for the progress display; the first call of
// SortierTask does the actual preparation. A search still running from an earlier run is ended
// first.
void InitStartreihenfolge(std::int64_t DurchgangInfo, int AnzahlTeilnehmer, int AnzahlGruppen,
                          int GruppenGroesse, bool GruppenStart) {
  Zustand& z = Z();
  SucheBeenden(z);
  SortType& s = z.Sort;
  s.DurchgangInfo = DurchgangInfo;
  s.AnzahlTeilnehmer = AnzahlTeilnehmer;
  s.AnzahlGruppen = AnzahlGruppen;
  s.GruppenGroesse = GruppenGroesse;
  s.GruppenStart = GruppenStart;
  z.Laufbeginn = std::chrono::steady_clock::now();
  z.State = SORT_STATE_INIT;
}

// Each step sets its own successor state, so the caller just repeats this call until the state is
// idle again.
void SortierTask() {
  switch (Z().State) {
  case SORT_STATE_IDLE:
    break;
  case SORT_STATE_INIT:
    SortierTaskInit();
    break;
  case SORT_STATE_EINTEILEN:
    SortierTaskEinteilen();
    break;
  case SORT_STATE_BEWERTEN:
    SortierTaskBewerten();
    break;
  case SORT_STATE_SELECT:
    SortierTaskSelect();
    break;
  case SORT_STATE_FINISH:
    SortierFinish();
    break;
  case SORT_STATE_GRUENDLICH:
    SortierTaskGruendlich();
    break;
  default:
    Z().State = SORT_STATE_IDLE;
  }
}

void SortierTaskInit() {
  Zustand& z = Z();
  SortType& s = z.Sort;
  TStartreihenfolgeSwIoInterfaceForm::InitWelchenDurchgangSort(s.DurchgangInfo);
  if (z.VerlaufZeigen) TStartreihenfolgeCoreForm::ShowSortLogList();
  // This must precede the resize, which may move the lists that a running search refers to.
  KandidatenWeg(s);
  s.AnzahlKandidaten = z.AnzahlKandidaten;
  const std::size_t k = static_cast<std::size_t>(s.AnzahlKandidaten);
  s.DurchgRootPtr.resize(k);
  s.Score.assign(k, SCORE_UNBEWERTET);
  s.Bewertet.assign(k, false);
  for (SortDrchgListe& kandidat : s.DurchgRootPtr)
    TStartreihenfolgeCoreForm::CopyDrchg(TStartreihenfolgeSwIoInterfaceForm::GetSortRootPtr(),
                                         kandidat);
  s.LoopCnt = 0;
  z.State = SORT_STATE_EINTEILEN;
}

void SortierTaskEinteilen() {
  Zustand& z = Z();
  SortType& s = z.Sort;
  WettbewerbType* w = TStartreihenfolgeSwIoInterfaceForm::GetAktWettPtr();
  // LoopCnt counts from 1 while the vectors count from 0, hence the - 1 below.
  ++s.LoopCnt;
  AddToSortLogList(u"");
  AddToSortLogList(u"Auszählung Runde " + TStartreihenfolgeCoreForm::LogZahl(s.LoopCnt) + u":");
  SortDrchgListe& kandidat = s.DurchgRootPtr[static_cast<std::size_t>(s.LoopCnt - 1)];
  if (s.GruppenStart)
    TStartreihenfolgeCoreForm::TeilnSortAllDurchg(kandidat, w, s.GruppenGroesse);
  else
    TStartreihenfolgeCoreForm::TeilnSortOhneGruppenstart(kandidat, w);
  // Score and rated flag are fetched right after the sort they belong to, before the next
  // candidate is sorted.
  s.Score[static_cast<std::size_t>(s.LoopCnt - 1)] =
      TStartreihenfolgeCoreForm::GetLastBewertungsScore();
  s.Bewertet[static_cast<std::size_t>(s.LoopCnt - 1)] =
      TStartreihenfolgeCoreForm::GetLastBewertet();
  // Without group start one candidate is enough, whatever number was set.
  if (s.LoopCnt >= s.AnzahlKandidaten || !s.GruppenStart) z.State = SORT_STATE_BEWERTEN;
}

void SortierTaskBewerten() {
  Zustand& z = Z();
  SortType& s = z.Sort;
  if (s.GruppenStart) {
    AddToSortLogList(u"Verteilergebnisse:");
    s.BestScore = SCORE_UNBEWERTET;
    s.BestScoreIndex = -1;
    bool bewertetGefunden = false;
    u16 zeile;
    for (int i = 1; i <= s.AnzahlKandidaten; ++i) {
      // With the rated scores 700, 500, 500 the index ends at 2, because an equal score does not
      // replace an earlier one.
      const long long score = s.Score[static_cast<std::size_t>(i - 1)];
      // Only a rated candidate can be the best; among rated ones the first
      // lowest wins. A rated score above the "unrated" mark (a huge field in
      // few groups) still beats every unrated candidate.
      if (s.Bewertet[static_cast<std::size_t>(i - 1)] &&
          (!bewertetGefunden || score < s.BestScore)) {
        s.BestScore = score;
        s.BestScoreIndex = i;
        bewertetGefunden = true;
      }
      zeile += TStartreihenfolgeCoreForm::LogZahl(score) + u", ";
      if (zeile.size() > 60) {
        AddToSortLogList(zeile);
        zeile.clear();
      }
    }
    AddToSortLogList(zeile);
    // If no candidate was rated the index is still -1 and becomes 1 here, so the first candidate
    // is written back; the thorough search is skipped in that case.
    s.BestScoreIndex = std::clamp(s.BestScoreIndex, 1, s.AnzahlKandidaten);
    // Clears the figures of an earlier search, so that the getters do not report them for a run
    // that does without one.
    z.GruendlichVorher = -1;
    z.GruendlichGemacht = 0;
    z.GruendlichHerkunft.clear();
    if (z.Gruendlich && bewertetGefunden) {
      // The search reads what it needs from the competition here, then
      // works on the candidate alone; the seed comes from the program's
      // random source so that a seeded run repeats.
      const auto seed =
          static_cast<std::uint64_t>(TStartreihenfolgeCoreForm::ZufallsGruppe(1 << 30));
      z.Suche = std::make_unique<GruendlicheSuche>(
          TStartreihenfolgeSwIoInterfaceForm::GetAktWettPtr(),
          s.DurchgRootPtr[static_cast<std::size_t>(s.BestScoreIndex - 1)],
          TStartreihenfolgeCoreForm::TeamGruppen(),
          [](int r) { return TStartreihenfolgeSwIoInterfaceForm::DiesenDurchgangSortieren(r); },
          seed, &TStartreihenfolgeSwIoInterfaceForm::GetSortRootPtr());
      z.SucheStopp = false;
      GruendlicheSuche* suche = z.Suche.get();
      // The limits are copied for the thread, so a later SetGruendlich does not reach into a
      // running search.
      const long long schritte = z.GruendlichSchritte;
      const auto ende = z.GruendlichEnde;
      // The async policy is required: a deferred task would never report ready to the zero-second
      // wait in SortierTaskGruendlich, and the run would stay in that state.
      z.SucheLaeuft = std::async(std::launch::async, [suche, schritte, ende, &z] {
        suche->Suchen(
            schritte, [&z] { return z.SucheStopp.load(); }, ende);
      });
      z.State = SORT_STATE_GRUENDLICH;
      // Nothing is written back yet; SortierTaskGruendlich does that when the search is done.
      return;
    }
    BestenZurueckschreiben(s);
  } else {
    // LoopCnt is 1 here, as SortierTaskEinteilen moves on after the first candidate without group
    // start.
    s.BestScoreIndex = s.LoopCnt;
    TStartreihenfolgeSwIoInterfaceForm::WriteRelevantWettDatenAfterPilotSort(
        s.DurchgRootPtr[static_cast<std::size_t>(s.LoopCnt - 1)], false);
  }
  z.State = SORT_STATE_SELECT;
}

void SortierTaskSelect() {
  Zustand& z = Z();
  KandidatenWeg(z.Sort);
  z.State = SORT_STATE_FINISH;
  // The callback comes last: the result is written back, the candidates are gone and the state is
  // already SORT_STATE_FINISH when it runs.
  if (z.ErgebnismatrixZeigen && z.Sort.GruppenStart && z.Ergebnismatrix) z.Ergebnismatrix();
}

void SortierFinish() {
  Z().State = SORT_STATE_IDLE;
}

void SortierTaskGruendlich() {
  Zustand& z = Z();
  SortType& s = z.Sort;
  // Only polls, so the caller is not held up; the state stays as it is and the next tick asks
  // again.
  if (z.SucheLaeuft.valid() &&
      z.SucheLaeuft.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return;
  // get() hands on an exception from the search and leaves the future invalid. The results below
  // are read only after this, when the thread no longer changes them.
  if (z.SucheLaeuft.valid()) z.SucheLaeuft.get();
  if (z.Suche) {
    z.GruendlichVorher = z.Suche->Vorher();
    z.GruendlichGemacht = z.Suche->Schritte();
    s.BestScore = z.Suche->Bewertung();
    const std::string herkunft = z.Suche->Herkunft();
    z.GruendlichHerkunft = herkunft;
    AddToSortLogList(u"Gründliche Auszählung: " +
                     TStartreihenfolgeCoreForm::LogZahl(z.Suche->Vorher()) + u" -> " +
                     TStartreihenfolgeCoreForm::LogZahl(z.Suche->Bewertung()) + u" in " +
                     TStartreihenfolgeCoreForm::LogZahl(z.Suche->Schritte()) + u" Schritten (" +
                     u16(herkunft.begin(), herkunft.end()) + u")");
  }
  // The improved order is in the candidate itself, so the search object can go before the
  // write-back.
  z.Suche.reset();
  BestenZurueckschreiben(s);
  z.State = SORT_STATE_SELECT;
}

namespace {

// Share of a thorough run with a time limit that is spent, or -1.
double Zeitanteil(const Zustand& z) {
  // -1 sends the callers to their estimate by candidate count. The share is measured from
  // InitStartreihenfolge to the deadline, and a deadline not after that start counts as fully
  // spent.
  if (!z.Gruendlich || !z.GruendlichEnde || !z.Sort.GruppenStart) return -1;
  const auto gesamt = *z.GruendlichEnde - z.Laufbeginn;
  if (gesamt.count() <= 0) return 1;
  const auto jetzt = std::chrono::steady_clock::now() - z.Laufbeginn;
  return std::clamp(std::chrono::duration<double>(jetzt).count() /
                        std::chrono::duration<double>(gesamt).count(),
                    0.0, 1.0);
}

} // namespace

void GetProgressStartreihenfolge(int& CurrentState, int& CurProgress, int& MaxProgress) {
  const Zustand& z = Z();
  CurrentState = z.State;
  MaxProgress = 60;
  const double zeit = Zeitanteil(z);
  switch (z.State) {
  case SORT_STATE_IDLE:
    CurProgress = 0;
    break;
  case SORT_STATE_INIT:
    CurProgress = 1;
    break;
  case SORT_STATE_EINTEILEN:
    // With a time limit sorting and search share one scale from 1 to 58, so the bar does not jump
    // between them: half the time gives 1 + 28 = 29. Without one the count decides: 5 of 10
    // candidates give 27600 / 1000 + 1 = 28, all ten give 56, where the search carries on.
    if (zeit >= 0) {
      CurProgress = 1 + static_cast<int>(zeit * 57);
      break;
    }
    // 55 steps for the candidates, however many there are.
    CurProgress = static_cast<int>(static_cast<long long>(z.Sort.LoopCnt) * 5520 /
                                   (100LL * std::max(1, z.Sort.AnzahlKandidaten))) +
                  1;
    break;
  case SORT_STATE_GRUENDLICH:
    if (zeit >= 0)
      CurProgress = 1 + static_cast<int>(zeit * 57);
    else
      CurProgress = 56 + static_cast<int>(z.Suche ? z.Suche->Fortschritt() * 2 : 0);
    break;
  case SORT_STATE_BEWERTEN:
    CurProgress = 58;
    break;
  default:
    CurProgress = 60;
  }
}

u16 GetFortschrittText() {
  const Zustand& z = Z();
  auto zahl = [](long long x) { return TStartreihenfolgeCoreForm::LogZahl(x); };
  // Rounds to whole seconds but never announces less than 1.
  auto noch = [&](double Sekunden) {
    return u", noch etwa " + zahl(std::max(1LL, std::llround(Sekunden))) + u" s";
  };
  double rest = -1;
  if (z.Gruendlich && z.GruendlichEnde && z.Sort.GruppenStart)
    rest =
        std::chrono::duration<double>(*z.GruendlichEnde - std::chrono::steady_clock::now()).count();
  switch (z.State) {
  case SORT_STATE_IDLE:
    return {};
  case SORT_STATE_INIT:
    return u"Startreihenfolge: Auszählung beginnt";
  case SORT_STATE_EINTEILEN: {
    // LoopCnt is the number of finished candidates, so the text names the next one. With 4 of 10
    // done and no time limit it reads candidate 5 of 10 and (10 - 4 + 3) * 0.6 = 5.4, shown as 5
    // s.
    const u16 text = u"Startreihenfolge: Kandidat " + zahl(z.Sort.LoopCnt + 1) + u" von " +
                     zahl(z.Sort.AnzahlKandidaten);
    if (rest >= 0) return text + noch(rest);
    // One candidate per tick of 600 ms, then three steps to finish.
    return text + noch((z.Sort.AnzahlKandidaten - z.Sort.LoopCnt + 3) * 0.6);
  }
  case SORT_STATE_GRUENDLICH:
    return u"Startreihenfolge: gründliche Suche" + (rest >= 0 ? noch(rest) : u16());
  default:
    return u"Startreihenfolge: Ergebnis wird übernommen";
  }
}

int GetState() {
  return Z().State;
}

// Drops the run without writing anything back. The call blocks until a running search has noticed
// the stop flag.
void Abbrechen() {
  Zustand& z = Z();
  KandidatenWeg(z.Sort);
  z.State = SORT_STATE_IDLE;
}

void SetAnzahlKandidaten(int Anzahl) {
  // At least 1, because SortierTaskEinteilen accesses a candidate before it compares the count.
  Z().AnzahlKandidaten = std::max(1, Anzahl);
}

void SetAnzeigeOptionen(bool VerlaufZeigen, bool ErgebnismatrixZeigen) {
  Z().VerlaufZeigen = VerlaufZeigen;
  Z().ErgebnismatrixZeigen = ErgebnismatrixZeigen;
}

void SetErgebnismatrixZeigen(std::function<void()> Zeigen) {
  Z().Ergebnismatrix = std::move(Zeigen);
}

const SortType& GetSort() {
  return Z().Sort;
}

void LaufKomplett() {
  // Init, the candidates, rating, the search, select, finish: a bounded
  // number of steps.
  const int schritte = Z().AnzahlKandidaten + 6;
  for (int i = 0; i < schritte && Z().State != SORT_STATE_IDLE; ++i) {
    // Waiting here keeps the loop from using up its bounded steps on polls that do not advance the
    // state.
    if (Z().State == SORT_STATE_GRUENDLICH && Z().SucheLaeuft.valid()) Z().SucheLaeuft.wait();
    SortierTask();
  }
}

// Ende is a point in time, not a duration, so it has to be set afresh for each run with a time
// limit.
void SetGruendlich(bool An, long long MaxSchritte,
                   std::optional<std::chrono::steady_clock::time_point> Ende) {
  Zustand& z = Z();
  z.Gruendlich = An;
  z.GruendlichSchritte = MaxSchritte;
  z.GruendlichEnde = Ende;
}

long long GetGruendlichVorher() {
  return Z().GruendlichVorher;
}
std::string GetGruendlichHerkunft() {
  return Z().GruendlichHerkunft;
}
long long GetGruendlichSchritte() {
  return Z().GruendlichGemacht;
}

void WettbewerbFreigeben(const WettbewerbType* Wettbewerb) {
  if (!Wettbewerb || TStartreihenfolgeSwIoInterfaceForm::GetAktWettPtr() != Wettbewerb) return;
  // The run is dropped first, so that no later step writes into a competition that is being
  // released.
  Abbrechen();
  TStartreihenfolgeSwIoInterfaceForm::WettbewerbFreigeben(Wettbewerb);
}

// With 20 participants and MaxVerkettung 3 the largest size is 20 / 3 = 6, so a wish for 8 becomes
// 6. The lower bound of 2 groups also rules out a division by zero.
int GruppenGroesseBegrenzen(int Gewuenscht, int AnzahlTeilnehmer, int MaxVerkettung) {
  const int minGruppen = std::max(2, MaxVerkettung);
  int von = 2, bis = AnzahlTeilnehmer / minGruppen;
  // Small fields turn the range round, which std::clamp does not allow: 3 participants give 3 / 2
  // = 1, and the range becomes 1 to 2.
  if (von > bis) std::swap(von, bis);
  return std::clamp(Gewuenscht, von, bis);
}

} // namespace TStartreihenfolgeConductSortForm
