/*
 * Measures how long scoring a large synthetic competition takes, once as the full recalculation
 * and once as the scoring steps alone. VollerWettbewerb fills the rule parameters, participants
 * and flight records before timing starts, and both benchmarks then rescore that one competition
 * in each iteration. The difference between the two figures is what the surrounding work of a full
 * pass costs. Run sizes are 300 and 1000 pilots.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/verkettungdurchgang.h"
#include "scoring/calcflyoff.h"
#include "scoring/calcwertung.h"

namespace {

constexpr int kVorrunden = 25;
constexpr int kFlyOffs = 3;
constexpr int kGruppenGroesse = 10;
constexpr int kFinalisten = 10;

// An F3B-A competition in which every flight of every round has been entered:
// preliminary rounds in groups of ten, the ten best pilots in the fly-off.
std::unique_ptr<WettbewerbType> VollerWettbewerb(int Teilnehmer) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  w->RegelPtr = std::make_unique<RegelType>();
  w->RegelPtr->EdvNr = 1;
  const double parameter[] = {600, 630, 100, 15, 5, 120, 2, 1, 100, 120, 0};
  // Parameter is filled from index 1, so 600 lands in Parameter[1] and the final 0 in
  // Parameter[11].
  for (int i = 0; i < 11; ++i)
    w->Parameter[i + 1] = parameter[i];
  w->AnzVorrunden = kVorrunden;
  w->AnzSeniorenFlyOff = kFlyOffs;
  // Rounds are numbered straight through: 1 to 25 are preliminary, 26 to 28 are the fly-off.
  w->AnzDurchgaenge = kVorrunden + kFlyOffs;
  w->AnzGewDurchgaenge = kVorrunden - 2;
  w->StreicherAbDurchg = 5;
  w->DurchgangPromille = true;
  w->AnzNachkomma = 1;

  // The fixed seed gives every run the same draw and scores, so timings stay comparable.
  std::mt19937 zufall(4711);
  std::uniform_real_distribution<double> zeit(480, 640);
  std::uniform_real_distribution<double> abstand(0, 16);
  std::vector<int> reihenfolge(static_cast<std::size_t>(Teilnehmer));
  for (int e = 1; e <= Teilnehmer; ++e)
    reihenfolge[static_cast<std::size_t>(e - 1)] = e;
  for (int r = 1; r <= kVorrunden + kFlyOffs; ++r) {
    std::shuffle(reihenfolge.begin(), reihenfolge.end(), zufall);
    for (int i = 0; i < Teilnehmer; ++i) {
      const int e = reihenfolge[static_cast<std::size_t>(i)];
      TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, e, true);
      t->Name.NachnameStr = u"Pilot";
      t->StartNr = e;
      t->Jugendlich = e % 7 == 0;
      const bool flyoff = r > kVorrunden;
      // Finalists are simply the pilots numbered 1 to 10; the others get group 0 and no score
      // record in these rounds.
      if (flyoff && e > kFinalisten) {
        t->Gruppe[r] = 0;
        continue;
      }
      // In a preliminary round, shuffled position 23 gives group 3, place 4. Finalists share group
      // 1 and use their own number as place.
      t->Gruppe[r] = flyoff ? 1 : i / kGruppenGroesse + 1;
      t->Startplatz[r] = flyoff ? e : i % kGruppenGroesse + 1;
      WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, r, e, 0, true);
      s->WertungDurchg[1] = std::round(zeit(zufall) * 10) / 10;
      s->WertungPunktr[1] = std::round(abstand(zufall) * 100) / 100;
      // With 300 pilots this hits positions 0, 97, 194 and 291, so four pilots in each preliminary
      // round.
      if (i % 97 == 0) s->Strafpunkte = 50;
    }
  }
  // Rounds after the 28th are emptied, because a new participant stands in group 1 there.
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    for (int r = kVorrunden + kFlyOffs + 1; r <= MAX_DURCHGAENGE; ++r)
      t.Gruppe[r] = 0;
  return w;
}

// The whole recalculation after a change: group rebuild, every step, SortAll.
void BM_CalcWertung(benchmark::State& state) {
  auto w = VollerWettbewerb(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Raised again before every pass, so that no iteration depends on what the last one left in
    // the flag.
    w->CalcWertung = true;
    TCalcWertungForm::CalcWertung(w.get());
  }
  benchmark::DoNotOptimize(w->TeilnehmerRootPtr.get()->Punkte);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalcWertung)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The scoring steps alone, on groups already linked: what the pass costs
// beyond rebuilding the index and the ordered lists.
void BM_CalcWertungSchritte(benchmark::State& state) {
  auto w = VollerWettbewerb(static_cast<int>(state.range(0)));
  // Linking the groups once, ahead of the loop, keeps its cost out of the measurement.
  TVerkettungDurchgangForm::NeuVerkettungGruppen(w.get());
  namespace CW = TCalcWertungForm;
  for (auto _ : state) {
    CW::CalcWertungVorrunden(w.get());
    CW::CalcWertungRefly(w.get());
    CW::CalcAnzahlGeflogenerVorrunden(w.get());
    CW::CalcPunkteVorrunden(w.get());
    CW::CalcPlatzVorrunden(w.get());
    CW::CalcWertungFlyOff(w.get());
    CW::CalcWertungReflyFlyOff(w.get());
  }
  benchmark::DoNotOptimize(w->TeilnehmerRootPtr.get()->Punkte);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalcWertungSchritte)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
