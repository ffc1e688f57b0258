/*
 * Measures sorting, relinking of groups and list traversal on one synthetic competition.
 * GrosserWettbewerb builds the data outside the timed loops, and its flag chooses between evenly
 * filled groups and the extreme case of all pilots in one group. The relinking and traversal cases
 * sort once before timing starts, while the sorting case sorts the same competition again and
 * again, so after the first pass it works on data already sorted.
 */
#include <benchmark/benchmark.h>

#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/verkettungdurchgang.h"
#include "scoring/listcursor.h"
#include "scoring/sortdata.h"

namespace {

constexpr int kTeilnehmer = 300;
constexpr int kDurchgaenge = 30;
constexpr int kGruppenGroesse = 10;

// A large competition: every pilot in every round, groups of ten, a score
// record per flight, some moved flights and a refly group per round.
std::unique_ptr<WettbewerbType> GrosserWettbewerb(bool EineGruppe = false) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  w->AnzDurchgaenge = kDurchgaenge;
  w->DurchgangNr = 3;
  for (int e = 1; e <= kTeilnehmer; ++e) {
    TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, e, true);
    t->Name.NachnameStr = u"Pilot" + std::u16string(1, static_cast<char16_t>(u'A' + e % 26));
    t->StartNr = e;
    t->MeldgNr = kTeilnehmer - e;
    t->PlatzNr = e;
    for (int r = 1; r <= kDurchgaenge; ++r) {
      // 7 and 300 share no factor, so within a round each pilot gets a different i and all 30
      // groups fill exactly. Pilot 1 in round 1 has i = 20, which gives group 3, slot 1.
      const int i = (e * 7 + r * 13) % kTeilnehmer;
      t->Gruppe[r] = EineGruppe ? 1 : i / kGruppenGroesse + 1;
      t->Startplatz[r] = EineGruppe ? 1 : i % kGruppenGroesse + 1;
      TDataWertungForm::GetPtr(w->WertungRootPtr, r, e, 0, true)->WertungDurchg[1] = 100 + r;
    }
    if (e % 50 == 0) t->ReflyDurchg[1] = ReflyDurchgType{2, 5, 1, 11};
    // Pilots 60, 120, 180, 240 and 300 get a second record per round, told apart from the first by
    // the 1 in place of 0.
    if (e % 60 == 0)
      for (int r = 1; r <= kDurchgaenge; ++r)
        TDataWertungForm::GetPtr(w->WertungRootPtr, r, e, 1, true);
  }
  return w;
}

// The last step of every recalculation.
void BM_SortAll(benchmark::State& state) {
  auto w = GrosserWettbewerb(state.range(0) != 0);
  for (auto _ : state)
    TSortDataForm::SortAll(w.get());
}
// Argument 0 spreads the pilots over groups; 1 puts them all in group 1, slot 1.
BENCHMARK(BM_SortAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first step of every recalculation.
void BM_NeuVerkettungGruppen(benchmark::State& state) {
  auto w = GrosserWettbewerb(state.range(0) != 0);
  TSortDataForm::SortAll(w.get());
  for (auto _ : state)
    TVerkettungDurchgangForm::NeuVerkettungGruppen(w.get());
}
BENCHMARK(BM_NeuVerkettungGruppen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a grid or a printed list does per redraw.
void BM_ListenGang(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  TSortDataForm::SortAll(w.get());
  const int sort = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The cursor state lives in info, so a fresh one starts each pass at the beginning.
    InfoTeilnehmerType info;
    int n = 0;
    for (TeilnehmerType* t = GetFirstTeilnehmer(w.get(), sort, info); t;
         t = GetNextTeilnehmer(info))
      n += GetFirstNextWertungPtr(info) != nullptr;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ListenGang)
    ->Arg(SORT_STARTNR)
    ->Arg(SORT_PLATZ)
    ->Arg(SORT_STARTFOLGE)
    ->Arg(SORT_STARTFOLGE_DG);

} // namespace
