// The labels of 300 pilots written as a PDF, the way "Als PDF speichern" and
// the command-line tool write them.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "model/sortkonstanten.h"
#include "model/wettbewerb.h"
#include "output/etikett.h"
#include "pdfdruck.h"
#include "persistence/demowettbewerb.h"

namespace {

void EtikettenAlsPdf(benchmark::State& state) {
  DemoOptionen o;
  o.Piloten = 300;
  o.Wertungen = true;
  auto w = DemoWettbewerb(o);
  TEtikettForm f;
  f.MakeSeiten(w.get(), SORT_NAME);
  EtikettDruckClient client(f);
  QTemporaryDir dir;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        PdfSchreiben(client, dir.filePath(QStringLiteral("e.pdf")).toStdString(), nullptr));
  state.counters["Seiten"] = f.GetNrOfPages();
}
BENCHMARK(EtikettenAlsPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
