// Printed lists written as PDF: the result list of 300 pilots over 25 rounds,
// and the start list of every recipient over all preliminary rounds.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "model/wettbewerb.h"
#include "output/druck.h"
#include "output/druckclient.h"
#include "pdfdruck.h"
#include "persistence/demowettbewerb.h"

namespace {

// Builds the list over 300 pilots and 25 rounds with all scores, then times
// writing all its pages.
void AlsPdf(benchmark::State& state, int ListenArt, std::uint32_t Maske, int Orientierung, int Stil,
            int Runden) {
  DemoOptionen o;
  o.Piloten = 300;
  o.Vorrunden = 25;
  o.Wertungen = true;
  auto w = DemoWettbewerb(o);
  Druck::Optionen() = Druck::DruckOptionenTyp{};
  Druck::Optionen().AktSort = Druck::DefaultSort(ListenArt);
  Druck::MakeDruckSeiten(ListenArt, Maske, w.get(), false, Orientierung, Stil);
  Druck::ReMakeDruckSeiten(Runden);
  QTemporaryDir dir;
  ListenDruckClient client;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        PdfSchreiben(client, dir.filePath(QStringLiteral("l.pdf")).toStdString(), nullptr));
  state.counters["Seiten"] = Druck::GetNrOfPrintPages();
  Druck::InitDruckSeiten();
}

void ErgebnislisteAlsPdf(benchmark::State& state) {
  AlsPdf(state, Druck::LISTE_ERGEBNIS, 0x80, 1, 1, Druck::DG_AKTUELL);
}
BENCHMARK(ErgebnislisteAlsPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void StartlistenAlsPdf(benchmark::State& state) {
  AlsPdf(state, Druck::LISTE_START, 0x7F, 2, 2, Druck::DG_VORRUNDEN);
}
BENCHMARK(StartlistenAlsPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
