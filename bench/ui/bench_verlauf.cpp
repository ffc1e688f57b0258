// One undo in the main window as the director waits for it: the stored state
// read back into a competition, swapped in for the open one and the grids of
// the tab shown rebuilt (the others are rebuilt when next drawn), for 300
// pilots with entries in 25 rounds.

#include <QApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>

#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/demowettbewerb.h"

namespace {

void RueckgaengigMitGrids(benchmark::State& state) {
  TMainForm m;
  DemoOptionen o;
  o.Piloten = 300;
  o.Vorrunden = 25;
  o.Wertungen = true;
  o.Mannschaften = 30;
  o.Name = u"Leistung";
  std::unique_ptr<WettbewerbType> w = DemoWettbewerb(o);
  if (!w) {
    state.SkipWithError("no demo competition");
    return;
  }
  m.resize(1200, 800);
  m.show();
  TDataWettbewerbForm::Done(TDataWettbewerbForm::WettbewerbRootPtr);
  TDataWettbewerbForm::WettbewerbRootPtr.push_front(std::move(w));
  m.MainTabControl->setCurrentIndex(static_cast<int>(state.range(0)));
  m.Verlauf.Leeren();
  m.WettbewerbNeuBerechnen(); // the starting point
  GetAktWettPtr()->Name = u"Geändert";
  m.AenderungAbschliessen(u"Name geändert");
  QApplication::processEvents();
  for (auto _ : state) {
    if (!m.Rueckgaengig()) {
      state.SkipWithError("undo refused");
      break;
    }
    QApplication::processEvents();
    state.PauseTiming();
    m.Wiederherstellen();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  GetAktWettPtr()->modified = false;
}
BENCHMARK(RueckgaengigMitGrids)
    ->Arg(TAB_TEILNEHMER)
    ->Arg(TAB_WERTUNG)
    ->Arg(TAB_ERGEBNIS)
    ->Unit(benchmark::kMillisecond);

} // namespace
