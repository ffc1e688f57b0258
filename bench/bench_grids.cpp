#include <benchmark/benchmark.h>

#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"
#include "tables/dispspalten.h"
#include "tables/dispteilnehmerdaten.h"

namespace {

constexpr int kTeilnehmer = 300;

// 300 pilots in groups of ten over the preliminary rounds of an F3J
// competition, every flight of round 1 scored.
std::unique_ptr<WettbewerbType> Wettbewerb() {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  for (const RegelType& r : RegelListe())
    if (r.Name == u"F3J (B-Mod 2026)") {
      w->RegelPtr = std::make_unique<RegelType>(r);
      TLoadRegelForm::DatenRegelToWettbewerb(w.get(), w->RegelPtr.get());
    }
  for (int e = 1; e <= kTeilnehmer; ++e) {
    TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, e, true);
    t->Name.NachnameStr = u"Pilot" + std::u16string(1, static_cast<char16_t>(u'A' + e % 26));
    t->Name.VornameStr = std::u16string(1, static_cast<char16_t>(u'a' + e % 26)) + u"x" +
                         std::u16string(1, static_cast<char16_t>(u'a' + e / 26));
    t->StartNr = e;
    t->MeldgNr = e;
    for (int r = 1; r <= w->AnzDurchgaenge; ++r) {
      const int i = (e * 7 + r * 13) % kTeilnehmer;
      t->Gruppe[r] = i / 10 + 1;
      t->Startplatz[r] = i % 10 + 1;
    }
    WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, e, 0, true);
    s->WertungPunktr[1] = e % 20;
    s->WertungDurchg[1] = 500 + e % 100;
  }
  TSortDataForm::SortAll(w.get());
  return w;
}

// The recalculation after a row change.
void Neuberechnen(WettbewerbType* w) {
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w);
}

// One typed score reaching the screen: the row taken into its record, the
// recalculation, and the refill of the score grid.
void BM_WertungZeileBisAnzeige(benchmark::State& state) {
  auto w = Wettbewerb();
  TDispTeilnehmerForm disp;
  MemoryAnzeigeGrid grid;
  disp.InitTeilnehmer(w.get(), &grid, true, LISTIDX_WERTUNG, SORTLIST_WERTUNG);
  disp.DispTeilnehmer(LISTIDX_WERTUNG);
  const int erste = disp.SpaltenNummer[2][SORTLIST_WERTUNG];
  int n = 0;
  for (auto _ : state) {
    const int row = 1 + n++ % 300;
    grid.SetCells(erste + 1, row, u"9:5" + std::u16string(1, static_cast<char16_t>(u'0' + n % 10)));
    disp.HoleReflyEingabe(row, w.get(), SORTLIST_WERTUNG, &grid);
    Neuberechnen(w.get());
    disp.DispTeilnehmer(LISTIDX_WERTUNG);
  }
}
BENCHMARK(BM_WertungZeileBisAnzeige)->Unit(benchmark::kMillisecond);

// What the capture timer does every 100 ms.
void BM_ErfassungsTakt(benchmark::State& state) {
  auto w = Wettbewerb();
  TDispTeilnehmerForm disp;
  MemoryAnzeigeGrid grid;
  disp.InitTeilnehmer(w.get(), &grid, true, LISTIDX_WERTUNG, SORTLIST_WERTUNG);
  disp.DispTeilnehmer(LISTIDX_WERTUNG);
  for (auto _ : state)
    disp.AktReflyDaten(150, 150, SORTLIST_WERTUNG, &grid, w.get());
}
BENCHMARK(BM_ErfassungsTakt)->Unit(benchmark::kMicrosecond);

// Taking every row of the participant grid back, as Enter and the arrows do.
void BM_TeilnehmerZeilenNehmen(benchmark::State& state) {
  auto w = Wettbewerb();
  TDispTeilnehmerForm disp;
  MemoryAnzeigeGrid grid;
  TeilnehmerGridDaten::InitTeilnehmerEditStringGrid(disp, w.get(), &grid);
  TeilnehmerGridDaten::DispTeilnehmerDaten(disp, w.get());
  for (auto _ : state) {
    TeilnehmerGridDaten::AktTeilnehmerDaten(disp, &grid, 1, grid.RowCount() - 1, w.get());
    TeilnehmerGridDaten::DispTeilnehmerDaten(disp, w.get());
  }
}
BENCHMARK(BM_TeilnehmerZeilenNehmen)->Unit(benchmark::kMillisecond);

} // namespace
