/*
 * Times the layout of score sheets and the drawing of sheet and label pages. Each case takes its
 * scored competition from Feld300 and holds its pages in a form object: MakeSeiten fills the form,
 * then DrawImage puts a page on a canvas. The drawing cases call MakeSeiten once before the loop,
 * so layout does not count towards their time.
 */
#include <benchmark/benchmark.h>

#include "foundation/canvas.h"
#include "model/sortkonstanten.h"
#include "model/wettbewerb.h"
#include "output/druck.h"
#include "output/etikett.h"
#include "output/startzettel.h"
#include "persistence/demowettbewerb.h"
#include "scoring/calcwertung.h"

namespace {

std::unique_ptr<WettbewerbType> Feld300() {
  DemoOptionen o;
  o.Piloten = 300;
  o.Vorrunden = 25;
  o.Wertungen = true;
  auto w = DemoWettbewerb(o);
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w.get());
  return w;
}

// Score sheets of every preliminary round: 300 pilots x 25 rounds.
void ZettelAufbauen(benchmark::State& state) {
  auto w = Feld300();
  TStartzettelForm f;
  const int sort = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(f.MakeSeiten(w.get(), Druck::DG_VORRUNDEN, sort));
  state.counters["Seiten"] = f.GetNrOfPages();
}
BENCHMARK(ZettelAufbauen)
    ->Arg(SORT_NAME)
    ->Arg(SORT_STARTFOLGE)
    ->Arg(SORT_TEAM)
    ->Unit(benchmark::kMillisecond);

// One full page of eight sheets onto the recording canvas (A4 at 300 dpi).
void ZettelSeiteZeichnen(benchmark::State& state) {
  auto w = Feld300();
  TStartzettelForm f;
  f.MakeSeiten(w.get(), Druck::DG_VORRUNDEN, SORT_STARTFOLGE);
  for (auto _ : state) {
    // A new canvas per pass keeps the recording from growing over the iterations; its construction
    // is part of the measured time.
    AufzeichnungsCanvas c(2480, 3508);
    f.DrawImage(c, 2480, false, 3508);
    benchmark::DoNotOptimize(c.Aufzeichnung.size());
  }
}
BENCHMARK(ZettelSeiteZeichnen)->Unit(benchmark::kMillisecond);

// One full page of 48 labels onto the recording canvas.
void EtikettSeiteZeichnen(benchmark::State& state) {
  auto w = Feld300();
  TEtikettForm f;
  f.MakeSeiten(w.get(), SORT_NAME);
  for (auto _ : state) {
    AufzeichnungsCanvas c(2480, 3508);
    f.DrawImage(c, 2480, false, 3508);
    benchmark::DoNotOptimize(c.Aufzeichnung.size());
  }
  // Counts the labels on the first page only, so MakeSeiten must have produced at least one page.
  state.counters["Etiketten"] = static_cast<double>(f.GetSeiten().front().EtikettRootPtr.size());
}
BENCHMARK(EtikettSeiteZeichnen)->Unit(benchmark::kMillisecond);

} // namespace
