#include <benchmark/benchmark.h>

#include <memory>

#include "model/wettbewerb.h"
#include "output/csvexport.h"
#include "output/htmlexport.h"
#include "persistence/demowettbewerb.h"
#include "scoring/calcwertung.h"

namespace {

// 300 pilots, every flight entered, 25 rounds in all.
std::unique_ptr<WettbewerbType> GrosserWettbewerb() {
  DemoOptionen o;
  o.RegelName = u"F5J";
  o.Piloten = 300;
  o.Vorrunden = 24;
  o.Wertungen = true;
  o.Refly = true;
  o.Seed = 11;
  auto w = DemoWettbewerb(o);
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w.get());
  return w;
}

// The result page with every round's score list, built and encoded in
// memory; the recalculation before it is the scoring's own cost.
void BM_HtmlErgebnisseite(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  std::size_t bytes = 0;
  for (auto _ : state) {
    THtmlExportForm f;
    const std::string s = HtmlSeiteKodieren(f.HtmlExportZeilen(w.get(), false));
    bytes = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.counters["Runden"] = w->AnzDurchgaenge;
  state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_HtmlErgebnisseite)->Unit(benchmark::kMillisecond);

void BM_CsvErgebnis(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  for (auto _ : state) {
    const std::string s =
        TExportForm::ErgebnisExcelBytes(TExportForm::ErgebnisExcelPreview(w.get(), {}));
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_CsvErgebnis)->Unit(benchmark::kMillisecond);

} // namespace
