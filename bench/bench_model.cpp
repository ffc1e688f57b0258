/*
 * Measures the lookups between participants and score records in a competition of 300 pilots and
 * 30 rounds, which makes 9000 records. Two benchmarks only read, one going from participant to
 * record and the other from record to participant. The third changes the records and so needs a
 * fresh competition for each iteration.
 */
#include <benchmark/benchmark.h>

#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"

namespace {

constexpr int kTeilnehmer = 300;
constexpr int kDurchgaenge = 30;

std::unique_ptr<WettbewerbType> GrosserWettbewerb() {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  for (int e = 1; e <= kTeilnehmer; ++e) {
    TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, e, true);
    t->Name.NachnameStr = u"Pilot";
    // Passing true creates the missing record, so the result can be dereferenced at once. Round 1
    // gets 101, round 30 gets 130.
    for (int r = 1; r <= kDurchgaenge; ++r)
      TDataWertungForm::GetPtr(w->WertungRootPtr, r, e, 0, true)->WertungDurchg[1] = 100 + r;
  }
  return w;
}

// What every recalculation does: find each participant's record of each round.
void BM_WertungProTeilnehmerUndDurchgang(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  for (auto _ : state) {
    // Every lookup succeeds, so the sum is 300 times 3465, or 1039500; using it keeps the lookups
    // from being optimised away.
    double summe = 0;
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      for (int r = 1; r <= kDurchgaenge; ++r)
        if (WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, r, t.EdvNr, 0, false))
          summe += s->WertungDurchg[1];
    benchmark::DoNotOptimize(summe);
  }
  state.SetItemsProcessed(state.iterations() * kTeilnehmer * kDurchgaenge);
}
BENCHMARK(BM_WertungProTeilnehmerUndDurchgang);

// Each score record looks up its participant.
void BM_TeilnehmerJeWertung(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  for (auto _ : state) {
    int n = 0;
    for (const WertungType& s : w->WertungRootPtr)
      n += TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, s.EdvNr, false) != nullptr;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kTeilnehmer * kDurchgaenge);
}
BENCHMARK(BM_TeilnehmerJeWertung);

// Removing a round renumbers every later record in place; the first lookup
// afterwards rebuilds the index once.
void BM_DurchgangEntfernenUndNachschlagen(benchmark::State& state) {
  for (auto _ : state) {
    // Building the competition is not timed; it must be rebuilt because the erase below consumes
    // round 1.
    state.PauseTiming();
    auto w = GrosserWettbewerb();
    state.ResumeTiming();
    w->WertungRootPtr.erase_if([](const WertungType& s) { return s.DurchgangNr == 1; });
    // Without this shift the lookups below would find nothing: the former round 2 becomes round 1,
    // so n reaches 300.
    for (WertungType& s : w->WertungRootPtr)
      s.DurchgangNr -= 1;
    int n = 0;
    for (int e = 1; e <= kTeilnehmer; ++e)
      n += TDataWertungForm::GetPtr(w->WertungRootPtr, 1, e, 0, false) != nullptr;
    benchmark::DoNotOptimize(n);
    // Freeing the remaining 8700 records is kept out of the measured time as well.
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DurchgangEntfernenUndNachschlagen);

} // namespace
