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

void ErgebnislisteAlsPdf(benchmark::State& state) {
  DemoOptionen o;
  o.Piloten = 300;
  o.Vorrunden = 25;
  o.Wertungen = true;
  auto w = DemoWettbewerb(o);
  Druck::Optionen() = Druck::DruckOptionenTyp{};
  Druck::Optionen().AktSort = Druck::DefaultSort(Druck::LISTE_ERGEBNIS);
  Druck::MakeDruckSeiten(Druck::LISTE_ERGEBNIS, 0x80, w.get(), false, 1, 1);
  QTemporaryDir dir;
  ListenDruckClient client;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        PdfSchreiben(client, dir.filePath(QStringLiteral("e.pdf")).toStdString(), nullptr));
  state.counters["Seiten"] = Druck::GetNrOfPrintPages();
  Druck::InitDruckSeiten();
}
BENCHMARK(ErgebnislisteAlsPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void StartlistenAlsPdf(benchmark::State& state) {
  DemoOptionen o;
  o.Piloten = 300;
  o.Vorrunden = 25;
  o.Wertungen = true;
  auto w = DemoWettbewerb(o);
  Druck::Optionen() = Druck::DruckOptionenTyp{};
  Druck::Optionen().AktSort = Druck::DefaultSort(Druck::LISTE_START);
  Druck::MakeDruckSeiten(Druck::LISTE_START, 0x7F, w.get(), false, 2, 2);
  Druck::ReMakeDruckSeiten(Druck::DG_VORRUNDEN);
  QTemporaryDir dir;
  ListenDruckClient client;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        PdfSchreiben(client, dir.filePath(QStringLiteral("s.pdf")).toStdString(), nullptr));
  state.counters["Seiten"] = Druck::GetNrOfPrintPages();
  Druck::InitDruckSeiten();
}
BENCHMARK(StartlistenAlsPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
