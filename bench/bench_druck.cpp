#include <benchmark/benchmark.h>

#include "foundation/canvas.h"
#include "model/wettbewerb.h"
#include "output/druck.h"
#include "persistence/demowettbewerb.h"

namespace {

std::unique_ptr<WettbewerbType> Feld(int Piloten, int Vorrunden) {
  DemoOptionen o;
  o.Piloten = Piloten;
  o.Vorrunden = Vorrunden;
  o.Wertungen = true;
  return DemoWettbewerb(o);
}

// The result list of 300 pilots over 25 rounds, scoring pass included.
void ErgebnislisteSeiten(benchmark::State& state) {
  auto w = Feld(300, 25);
  Druck::Optionen() = Druck::DruckOptionenTyp{};
  Druck::Optionen().AktSort = Druck::DefaultSort(Druck::LISTE_ERGEBNIS);
  for (auto _ : state) {
    w->CalcWertung = true;
    benchmark::DoNotOptimize(
        Druck::MakeDruckSeiten(Druck::LISTE_ERGEBNIS, 0x80, w.get(), false, 1, 1));
  }
  Druck::InitDruckSeiten();
}
BENCHMARK(ErgebnislisteSeiten)->Unit(benchmark::kMillisecond);

// Start lists for all seven recipients over every preliminary round.
void StartlistenAlleVerteiler(benchmark::State& state) {
  auto w = Feld(300, 25);
  Druck::Optionen() = Druck::DruckOptionenTyp{};
  Druck::Optionen().AktSort = Druck::DefaultSort(Druck::LISTE_START);
  for (auto _ : state) {
    Druck::MakeDruckSeiten(Druck::LISTE_START, 0x7F, w.get(), false, 2, 2);
    benchmark::DoNotOptimize(Druck::ReMakeDruckSeiten(Druck::DG_VORRUNDEN));
  }
  state.counters["Seiten"] = Druck::GetNrOfPrintPages();
  Druck::InitDruckSeiten();
}
BENCHMARK(StartlistenAlleVerteiler)->Unit(benchmark::kMillisecond);

// One result page onto the recording canvas.
void SeiteZeichnen(benchmark::State& state) {
  auto w = Feld(300, 25);
  Druck::Optionen() = Druck::DruckOptionenTyp{};
  Druck::Optionen().AktSort = Druck::DefaultSort(Druck::LISTE_ERGEBNIS);
  Druck::MakeDruckSeiten(Druck::LISTE_ERGEBNIS, 0x80, w.get(), false, 1, 1);
  // The recording keeps its storage from page to page, so that the drawing is
  // timed rather than the growth of the recording.
  AufzeichnungsCanvas c(1414, 1000);
  for (auto _ : state) {
    c.Aufzeichnung.clear();
    Druck::DrawPrintImage(c, 1000);
    benchmark::DoNotOptimize(c.Aufzeichnung.size());
  }
  Druck::InitDruckSeiten();
}
BENCHMARK(SeiteZeichnen)->Unit(benchmark::kMillisecond);

} // namespace
