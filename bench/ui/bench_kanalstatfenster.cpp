// The channel statistics window as the participant grid redraws it after an
// edit: the main window's whole recalculation (grids included), then the three
// charts into their pictures. 300 pilots with scores in every round.

#include <QApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>

#include "../kanalwettbewerb.h"
#include "kanalstatistik.h"
#include "mainwindow.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"

namespace {

void KanalStatistikFensterNeuZeichnen(benchmark::State& state) {
  TMainForm m;
  std::unique_ptr<WettbewerbType> w = KanalWettbewerb();
  if (!w) {
    state.SkipWithError("no demo competition");
    return;
  }
  WettbewerbType* wett = m.Sitzung.Einsetzen(std::move(w));
  m.resize(1200, 800);
  m.show();
  m.MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
  m.WettbewerbNeuBerechnen();
  TKanalStatFenster* f = GetKanalStatFenster();
  wett->KanWinPosLeft = 50;
  wett->KanWinPosTop = 50;
  wett->KanWinPosWidth = 1000;
  wett->KanWinPosHeight = 600;
  m.KanalstatistikZeigen(wett);
  QApplication::processEvents();
  for (auto _ : state) {
    SetWettbewerbModified(wett);
    f->ZeichneKanalStatistik();
    QApplication::processEvents();
  }
  f->hide();
  wett->modified = false;
}
BENCHMARK(KanalStatistikFensterNeuZeichnen)->Unit(benchmark::kMillisecond);

} // namespace
