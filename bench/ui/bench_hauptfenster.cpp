// The main window's recalculation and repaint after a row change, which must
// keep up with typing: 300 pilots with entries in every round, the tab shown
// chosen by the argument.

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include "benchstart.h"
#include "mainwindow.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/demowettbewerb.h"

namespace {

void NeuBerechnenUndZeichnen(benchmark::State& state) {
  TMainForm m;
  DemoOptionen o;
  o.Piloten = 300;
  o.Wertungen = true;
  o.Mannschaften = 30;
  o.Name = u"Leistung";
  std::unique_ptr<WettbewerbType> w = DemoWettbewerb(o);
  if (!w) {
    state.SkipWithError("no demo competition");
    return;
  }
  WettbewerbType* wett = m.Sitzung.Einsetzen(std::move(w));
  m.resize(1200, 800);
  m.show();
  m.MainTabControl->setCurrentIndex(static_cast<int>(state.range(0)));
  m.WettbewerbNeuBerechnen();
  QApplication::processEvents();
  for (auto _ : state) {
    SetWettbewerbModified(wett);
    m.WettbewerbNeuBerechnen();
    QApplication::processEvents();
  }
  wett->modified = false;
}
BENCHMARK(NeuBerechnenUndZeichnen)
    ->Arg(TAB_TEILNEHMER)
    ->Arg(TAB_STARTREIHENFOLGE)
    ->Arg(TAB_WERTUNG)
    ->Arg(TAB_ERGEBNIS)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // Settings and registrations go to a folder of their own.
  QTemporaryDir heim;
  qputenv("XDG_CONFIG_HOME", heim.filePath(QStringLiteral("config")).toUtf8());
  qputenv("XDG_DATA_HOME", heim.filePath(QStringLiteral("data")).toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 2 && qstrcmp(argv[1], START_EINMAL) == 0) return StartEinmal(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
