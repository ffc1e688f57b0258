#include <benchmark/benchmark.h>

#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "rounds/reflynewround.h"
#include "scoring/sortdata.h"

namespace {

constexpr int kTeilnehmer = 300;
constexpr int kDurchgaenge = 25;
constexpr int kGruppenGroesse = 10;

// 300 pilots in groups of ten in 25 preliminary rounds, a score record per
// flight.
std::unique_ptr<WettbewerbType> Wettbewerb() {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  w->AnzVorrunden = kDurchgaenge;
  w->AnzDurchgaenge = kDurchgaenge;
  w->AnzTeilnGruppe = kGruppenGroesse;
  w->DurchgangNr = 1;
  for (int e = 1; e <= kTeilnehmer; ++e) {
    TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, e, true);
    t->Name.NachnameStr = u"Pilot";
    t->StartNr = e;
    for (int r = 1; r <= kDurchgaenge; ++r) {
      const int i = (e * 7 + r * 13) % kTeilnehmer;
      t->Gruppe[r] = i / kGruppenGroesse + 1;
      t->Startplatz[r] = i % kGruppenGroesse + 1;
      TDataWertungForm::GetPtr(w->WertungRootPtr, r, e, 0, true)->WertungDurchg[1] = 100 + r;
    }
  }
  TSortDataForm::SortAll(w.get());
  return w;
}

// One drop in the start matrix: a slot swap inside a group, read from the
// cells, then the rebuild that follows every move.
void BM_TeilnehmerMove(benchmark::State& state) {
  auto w = Wettbewerb();
  const ZellLeser leser = [&w](int c, int r) {
    return TReflyDataLinkForm::GetStartMatrixZelle(w.get(), c, r);
  };
  const int zeilen = (kGruppenGroesse + 1) * (kTeilnehmer / kGruppenGroesse) + 1;
  bool hin = true;
  for (auto _ : state) {
    DragAndDropTeilnMoveType m;
    m.ColumnRelevant = true;
    m.MouseDownColIndex = m.MouseUpColIndex = 7;
    m.MouseDownRowIndex = hin ? 2 : 5;
    m.MouseUpRowIndex = hin ? 5 : 2;
    hin = !hin;
    TReflyNewRoundForm::LeseAblage(w.get(), m, leser, zeilen);
    benchmark::DoNotOptimize(TReflyNewRoundForm::TeilnehmerMove(w.get(), &m));
  }
}
BENCHMARK(BM_TeilnehmerMove)->Unit(benchmark::kMillisecond);

// What the drag panel asks per mouse move: reading the cells only.
void BM_ZiehHinweis(benchmark::State& state) {
  auto w = Wettbewerb();
  const ZellLeser leser = [&w](int c, int r) {
    return TReflyDataLinkForm::GetStartMatrixZelle(w.get(), c, r);
  };
  const int zeilen = (kGruppenGroesse + 1) * (kTeilnehmer / kGruppenGroesse) + 1;
  for (auto _ : state) {
    DragAndDropTeilnMoveType m;
    m.ColumnRelevant = true;
    m.MouseDownColIndex = 3;
    m.MouseDownRowIndex = 2;
    m.MouseUpColIndex = 9;
    m.MouseUpRowIndex = 40;
    TReflyNewRoundForm::LeseAblage(w.get(), m, leser, zeilen);
    benchmark::DoNotOptimize(TReflyNewRoundForm::GetZiehHinweis(w.get(), m));
  }
}
BENCHMARK(BM_ZiehHinweis)->Unit(benchmark::kMicrosecond);

} // namespace
