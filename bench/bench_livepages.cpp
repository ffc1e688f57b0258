#include <benchmark/benchmark.h>

#include <memory>

#include "model/wettbewerb.h"
#include "output/livepages.h"
#include "persistence/demowettbewerb.h"
#include "scoring/calcwertung.h"

namespace {

// Every live page of 300 pilots with 25 rounds of scores, as built after each
// recalculation; the recalculation itself is the scoring's cost.
void BM_LiveSeitenBauen(benchmark::State& state) {
  DemoOptionen o;
  o.RegelName = u"F5J";
  o.Piloten = 300;
  o.Vorrunden = 24;
  o.Mannschaften = 30;
  o.Wertungen = true;
  o.Refly = true;
  o.Seed = 11;
  auto w = DemoWettbewerb(o);
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w.get());
  std::size_t bytes = 0, seiten = 0;
  std::uint64_t version = 0;
  for (auto _ : state) {
    const auto s = LiveSeitenBauen(w.get(), {++version, u"12:00:00"});
    seiten = s->Seiten.size();
    bytes = 0;
    for (const auto& [p, a] : s->Seiten)
      bytes += a.Inhalt.size();
    benchmark::DoNotOptimize(s.get());
  }
  state.counters["Runden"] = w->AnzDurchgaenge;
  state.counters["Seiten"] = static_cast<double>(seiten);
  state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_LiveSeitenBauen)->Unit(benchmark::kMillisecond);

} // namespace
