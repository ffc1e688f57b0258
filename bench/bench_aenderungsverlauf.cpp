#include <benchmark/benchmark.h>

#include "benchumgebung.h"

#include "foundation/platform.h"
#include "model/datawertung.h"
#include "model/wettbewerb.h"
#include "persistence/aenderungsverlauf.h"
#include "persistence/demowettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "scoring/calcwertung.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The undo history of a large competition: 300 pilots, 25 preliminary rounds,
// every flight scored. Taking a step should stay below 15 ms, 100 steps below
// 40 MB, and undo (unpacking and reading back) well inside the 60 ms an undo
// with the rebuilt grids may take.
namespace {

std::unique_ptr<WettbewerbType> GrosserWettbewerb() {
  EigenerSpeicherOrdner();
  return GrosserDemoWettbewerb();
}

// One typed score, different every time: what a step usually is.
void WertungTippen(WettbewerbType& w, int n) {
  const int ziel = (n * 37) % static_cast<int>(w.WertungRootPtr.size());
  int i = 0;
  for (WertungType& r : w.WertungRootPtr)
    if (i++ == ziel) {
      r.WertungDurchg[1] = 100 + n % 500 + 0.25;
      return;
    }
}

void BM_VerlaufSchrittAufnehmen(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  TAenderungsverlauf v;
  v.Aufnehmen(w.get(), u"Wettbewerb geöffnet");
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WertungTippen(*w, ++n);
    state.ResumeTiming();
    benchmark::DoNotOptimize(v.Aufnehmen(w.get(), u"Wertung"));
  }
}
BENCHMARK(BM_VerlaufSchrittAufnehmen)->Unit(benchmark::kMillisecond);

// A change that leaves the state as it was: the state is made and compared,
// nothing packed.
void BM_VerlaufUnveraendert(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  TAenderungsverlauf v;
  v.Aufnehmen(w.get(), u"Wettbewerb geöffnet");
  for (auto _ : state)
    benchmark::DoNotOptimize(v.Aufnehmen(w.get(), u"Ansicht"));
}
BENCHMARK(BM_VerlaufUnveraendert)->Unit(benchmark::kMillisecond);

// Undo and redo in turn: unpacking the state and reading it back into a new
// competition; with Berechnen also computing its results, as the program does
// before it fills the grids.
void VerlaufRueckgaengig(benchmark::State& state, bool Berechnen) {
  auto w = GrosserWettbewerb();
  TAenderungsverlauf v;
  v.Aufnehmen(w.get(), u"Wettbewerb geöffnet");
  WertungTippen(*w, 1);
  v.Aufnehmen(w.get(), u"Wertung");
  bool zurueck = true;
  for (auto _ : state) {
    auto stand = zurueck ? v.Rueckgaengig() : v.Wiederherstellen();
    if (!stand) {
      state.SkipWithError("kein Schritt");
      break;
    }
    auto neu = VerlaufsstandLaden(std::move(*stand), *w);
    if (!neu) {
      state.SkipWithError("nicht lesbar");
      break;
    }
    if (Berechnen) TCalcWertungForm::CalcWertung(neu.get());
    w = std::move(neu);
    zurueck = !zurueck;
  }
}
void BM_VerlaufRueckgaengigLaden(benchmark::State& state) {
  VerlaufRueckgaengig(state, false);
}
BENCHMARK(BM_VerlaufRueckgaengigLaden)->Unit(benchmark::kMillisecond);
void BM_VerlaufRueckgaengigLadenBerechnen(benchmark::State& state) {
  VerlaufRueckgaengig(state, true);
}
BENCHMARK(BM_VerlaufRueckgaengigLadenBerechnen)->Unit(benchmark::kMillisecond);

// Memory of 100 steps, each one typed score.
void BM_VerlaufHundertSchritte(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  std::size_t bytes = 0;
  for (auto _ : state) {
    TAenderungsverlauf v;
    v.Aufnehmen(w.get(), u"Wettbewerb geöffnet");
    for (int n = 1; n <= 100; ++n) {
      WertungTippen(*w, n);
      v.Aufnehmen(w.get(), u"Wertung");
    }
    bytes = v.Speicherbedarf();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["StandKB"] =
      static_cast<double>(TAenderungsverlauf::Stand(w.get()).size()) / 1024.0;
}
BENCHMARK(BM_VerlaufHundertSchritte)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
