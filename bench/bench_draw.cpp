/*
 * Measures the drawing of flight orders, first a single candidate and then a complete run with its
 * write-back. Feld generates the competition and loads it into the sort modules, which keep their
 * state outside the benchmark functions. Ordner must therefore exist before Feld is called, and
 * the competition is released from the sort interface at the end of each benchmark.
 */
#include <benchmark/benchmark.h>

#include "flightorder/startreihenfolgeconductsort.h"
#include "flightorder/startreihenfolgecore.h"
#include "flightorder/startreihenfolgeswiointerface.h"
#include "flightorder/startreihenfolgeteamgruppe.h"
#include "foundation/platform.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/demowettbewerb.h"

#include <filesystem>

namespace {

// A generated field: helpers who fly themselves, teams of three, groups of
// ten; team protection for every participant, so that it really binds.
std::unique_ptr<WettbewerbType> Feld(int Piloten, int Runden) {
  DemoOptionen o;
  o.Piloten = Piloten;
  o.Vorrunden = Runden;
  o.Mannschaften = Piloten / 10;
  auto w = DemoWettbewerb(o);
  w->AnzTeilnGruppe = 10;
  TStartreihenfolgeTeamgruppeForm::CreateTeamGroup(w.get(), true, true, true);
  TStartreihenfolgeSwIoInterfaceForm::ReadRelevantWettDatenAtStartOfPilotSort(w.get());
  // One bit per round, round 1 lowest: 10 rounds give 1023. The 64-bit one keeps the shift valid
  // beyond 31 rounds.
  TStartreihenfolgeSwIoInterfaceForm::InitWelchenDurchgangSort((std::int64_t{1} << Runden) - 1);
  return w;
}

// Keeps the settings store (excluded start numbers) out of the user's home.
struct Ordner {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "aviscor-bench-draw";
  Ordner() { platform::SetDesktop(std::make_unique<platform::FolderDesktop>(dir)); }
  ~Ordner() {
    // The desktop is dropped before its folder is deleted. The error code keeps a failed removal
    // from throwing out of the destructor.
    platform::SetDesktop(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// One candidate: 200 pilots, 10 rounds, groups of ten, team protection.
void BM_DrawKandidat200(benchmark::State& state) {
  // Declared before the competition, so it is destroyed after it.
  Ordner ordner;
  auto w = Feld(200, 10);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration draws with the next seed, starting at 1, so the time averages over different
    // draws yet the sequence repeats from run to run.
    TStartreihenfolgeCoreForm::SetZufallsStart(seed++);
    SortDrchgListe kandidat;
    // The draw works on a copy, so each candidate starts from the same loaded list; copying and
    // clearing the log are not timed.
    TStartreihenfolgeCoreForm::CopyDrchg(TStartreihenfolgeSwIoInterfaceForm::GetSortRootPtr(),
                                         kandidat);
    TStartreihenfolgeCoreForm::ClearSortLogList();
    state.ResumeTiming();
    TStartreihenfolgeCoreForm::TeilnSortAllDurchg(kandidat, w.get(), 10);
    benchmark::DoNotOptimize(TStartreihenfolgeCoreForm::GetLastBewertungsScore());
  }
  // Called while w is still alive, since Feld handed its raw pointer to the sort interface.
  TStartreihenfolgeSwIoInterfaceForm::WettbewerbFreigeben(nullptr);
}
BENCHMARK(BM_DrawKandidat200)->Unit(benchmark::kMillisecond);

// A whole run of 50 candidates with its write-back: 100 pilots, 10 rounds.
void BM_DrawLauf100(benchmark::State& state) {
  Ordner ordner;
  auto w = Feld(100, 10);
  const int n = TDataTeilnehmerForm::GetTeilnehmerAnzahl(w->TeilnehmerRootPtr);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    TStartreihenfolgeCoreForm::SetZufallsStart(seed++);
    TStartreihenfolgeCoreForm::ClearSortLogList();
    TStartreihenfolgeConductSortForm::SetAnzeigeOptionen(false, false);
    TStartreihenfolgeConductSortForm::InitStartreihenfolge(
        (std::int64_t{1} << 10) - 1, n, TDataWettbewerbForm::CalcAnzahlGruppen(n, 10), 10, true);
    TStartreihenfolgeConductSortForm::LaufKomplett();
    benchmark::DoNotOptimize(TStartreihenfolgeConductSortForm::GetSort().BestScore);
  }
  TStartreihenfolgeSwIoInterfaceForm::WettbewerbFreigeben(nullptr);
}
// Process CPU time counts the work of all threads, not just the one running the loop.
BENCHMARK(BM_DrawLauf100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
