#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "flightorder/startreihenfolgelegacy.h"
#include "flightorder/tlnsortlegacy.h"
#include "foundation/platform.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"

namespace {

constexpr int kPiloten = 200;
constexpr int kGruppenGroesse = 10;

// 200 pilots, 10 preliminary rounds, rounds 1 to 3 already drawn in groups of
// ten. With Gemischt: a third on twenty 35 MHz channels, teams of four, some
// helpers who fly themselves; otherwise everybody on 2.4 GHz and on his own.
std::unique_ptr<WettbewerbType> Feld200(bool Gemischt) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  w->AnzVorrunden = 10;
  w->AnzDurchgaenge = 10;
  std::mt19937 zufall(11);
  std::vector<TeilnehmerType*> alle;
  for (int e = 1; e <= kPiloten; ++e) {
    auto t = TDataTeilnehmerForm::TeilnehmerNew();
    t->EdvNr = e;
    t->StartNr = e;
    t->Name = NameType{u"", u"Pilot", StrInt(e)};
    t->Verein = StrInt(e % 30);
    t->Kanal[1] = Gemischt && e % 3 == 0 ? StrInt(61 + e % 20) : u16(u"2G4");
    alle.push_back(w->TeilnehmerRootPtr.push_back(std::move(t)));
  }
  if (Gemischt) {
    for (int e = 10; e < kPiloten; e += 13)
      alle[static_cast<std::size_t>(e)]->Helfer[1] = alle[static_cast<std::size_t>(e - 3)]->Name;
    for (int e = 0; e + 4 <= kPiloten; e += 20) {
      MannschaftType* m = w->MannschaftRootPtr.push_front(TDataMannschaftForm::MannschaftNew());
      m->Nr = e / 20 + 1;
      for (int s = 1; s <= 4; ++s)
        m->TeilnehmerEdvNr[s] = alle[static_cast<std::size_t>(e + s - 1)]->EdvNr;
    }
  }
  for (int d = 1; d <= 3; ++d) {
    std::shuffle(alle.begin(), alle.end(), zufall);
    for (std::size_t i = 0; i < alle.size(); ++i) {
      alle[i]->Gruppe[d] = static_cast<int>(i) / kGruppenGroesse + 1;
      alle[i]->Startplatz[d] = static_cast<int>(i) % kGruppenGroesse + 1;
    }
  }
  return w;
}

LegacyKriterien AlleKriterien() {
  return {true, true, true, true, true, true};
}

// One tick of the main window's sorting timer while round 4 is searched with
// every criterion on; the iteration counter gives the time per iteration.
void BM_LegacyTick(benchmark::State& state) {
  platform::SetRandom(std::make_unique<platform::StdRandom>(3));
  auto w = Feld200(true);
  TlnSortLegacy& sort = TlnSortLegacy::Instanz();
  auto starten = [&] {
    sort.InitTeilnehmerErmitteln(w.get(), kGruppenGroesse, 1u << 3, AlleKriterien(), true);
    while (sort.Durchgang() < 4)
      sort.HandleTeilnehmerErmitteln(w.get());
  };
  starten();
  long long iterationen = 0;
  for (auto _ : state) {
    for (int i = 0; i < 202; ++i) {
      if (sort.Status() != STATUS_TEILNEHMERERMITTELN_ITERATION) {
        state.PauseTiming();
        starten();
        state.ResumeTiming();
      }
      sort.HandleTeilnehmerErmitteln(w.get());
      ++iterationen;
    }
  }
  state.counters["Iteration"] = benchmark::Counter(
      static_cast<double>(iterationen), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  sort.Abbrechen();
  platform::SetRandom(nullptr);
}
BENCHMARK(BM_LegacyTick)->Unit(benchmark::kMillisecond);

// The whole run for 200 pilots and 10 rounds: with the matrix, and with a draw
// whose first deal is already free of conflicts.
void BM_LegacyGanz(benchmark::State& state) {
  const bool matrix = state.range(0) != 0;
  platform::SetRandom(std::make_unique<platform::StdRandom>(5));
  TlnSortLegacy& sort = TlnSortLegacy::Instanz();
  for (auto _ : state) {
    state.PauseTiming();
    auto w = Feld200(false);
    state.ResumeTiming();
    LegacyAuftrag a;
    a.GruppenGroesse = kGruppenGroesse;
    a.Kriterien.Kanal = true;
    a.Matrix = matrix;
    a.Maske = (1u << 10) - 1;
    StartreihenfolgeLegacy::FktErmittleStartreihenfolgeDialog(w.get(), 1);
    StartreihenfolgeLegacy::FktErmittleStartreihenfolgeAusfuehren(w.get(), a);
    while (sort.HandleTeilnehmerErmitteln(w.get()) == STATUS_TEILNEHMERERMITTELN_DURCHGANG ||
           sort.Status() == STATUS_TEILNEHMERERMITTELN_ITERATION) {
    }
    benchmark::DoNotOptimize(sort.DoneTeilnehmerErmitteln(w.get()));
  }
  platform::SetRandom(nullptr);
}
BENCHMARK(BM_LegacyGanz)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
