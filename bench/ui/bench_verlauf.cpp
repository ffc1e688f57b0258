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

// The main window with the large competition on tab Tab, one change made.
bool Vorbereiten(TMainForm& m, int Tab) {
  DemoOptionen o;
  o.Piloten = 300;
  o.Vorrunden = 25;
  o.Wertungen = true;
  o.Mannschaften = 30;
  o.Name = u"Leistung";
  std::unique_ptr<WettbewerbType> w = DemoWettbewerb(o);
  if (!w) return false;
  m.resize(1200, 800);
  m.show();
  m.Sitzung.Einsetzen(std::move(w));
  m.MainTabControl->setCurrentIndex(Tab);
  m.Verlauf.Leeren();
  m.WettbewerbNeuBerechnen(); // the starting point
  GetAktWettPtr()->Name = u"Geändert";
  m.AenderungAbschliessen(u"Name geändert");
  QApplication::processEvents();
  return true;
}

void RueckgaengigMitGrids(benchmark::State& state) {
  TMainForm m;
  if (!Vorbereiten(m, static_cast<int>(state.range(0)))) {
    state.SkipWithError("no demo competition");
    return;
  }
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
// What the undo left for later: the first look at the result tab after an
// undo on the participant tab builds its grid then.
void TabNachRueckgaengig(benchmark::State& state) {
  TMainForm m;
  if (!Vorbereiten(m, TAB_TEILNEHMER)) {
    state.SkipWithError("no demo competition");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    m.MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    if (!m.Rueckgaengig()) {
      state.SkipWithError("undo refused");
      break;
    }
    QApplication::processEvents();
    state.ResumeTiming();
    m.MainTabControl->setCurrentIndex(TAB_ERGEBNIS);
    QApplication::processEvents();
    state.PauseTiming();
    m.MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    m.Wiederherstellen();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  GetAktWettPtr()->modified = false;
}
BENCHMARK(TabNachRueckgaengig)->Unit(benchmark::kMillisecond);

BENCHMARK(RueckgaengigMitGrids)
    ->Arg(TAB_TEILNEHMER)
    ->Arg(TAB_WERTUNG)
    ->Arg(TAB_ERGEBNIS)
    ->Unit(benchmark::kMillisecond);

} // namespace
