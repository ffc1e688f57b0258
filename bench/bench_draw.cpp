#include <benchmark/benchmark.h>

#include "flightorder/startreihenfolgeconductsort.h"
#include "flightorder/startreihenfolgecore.h"
#include "flightorder/startreihenfolgeguete.h"
#include "flightorder/startreihenfolgeswiointerface.h"
#include "flightorder/startreihenfolgeteamgruppe.h"
#include "foundation/codec.h"
#include "foundation/platform.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/demowettbewerb.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

namespace {

// The fields of the thorough draw's table: pilots, group size, rounds, the
// best rating known without and with protection, and the protection (helpers
// who fly, teams of three, pairs of pilots on one channel).
struct Feldart {
  int Piloten, Groesse, Runden;
  long long BesteOhne, BesteMit;
  int Helfer, Teams, Kanalpaare;
};
constexpr Feldart FELDER[] = {
    {40, 10, 8, 38960, 38960, 0, 0, 0},    {60, 8, 10, 9240, 10052, 8, 4, 5},
    {100, 10, 10, 16840, 16840, 10, 6, 6}, {200, 10, 10, 18000, 18000, 20, 10, 10},
    {16, 4, 5, 240, 240, 0, 0, 0},
};

std::unique_ptr<WettbewerbType> GruendlichFeld(const Feldart& f, bool Schutz) {
  DemoOptionen o;
  o.Piloten = f.Piloten;
  o.Vorrunden = f.Runden;
  o.Mannschaften = Schutz ? f.Teams : 0;
  auto w = DemoWettbewerb(o);
  w->AnzTeilnGruppe = f.Groesse;
  std::vector<TeilnehmerType*> t;
  for (TeilnehmerType& x : w->TeilnehmerRootPtr) {
    x.Helfer.fill(NameType{});
    x.Kanal.fill(u"2G4");
    x.KanalAktiv = 1;
    t.push_back(&x);
  }
  if (Schutz) {
    // Helpers from the front of the list, channel pairs from the back.
    for (int i = 0; i < f.Helfer; ++i)
      t[static_cast<std::size_t>(2 * i)]->Helfer[1] = t[static_cast<std::size_t>(2 * i + 1)]->Name;
    for (int i = 0; i < f.Kanalpaare; ++i)
      for (int k = 0; k < 2; ++k)
        t[t.size() - 1 - static_cast<std::size_t>(2 * i + k)]->Kanal[1] =
            u"35," + std::u16string(i < 9 ? u"0" : u"") + Utf8ToU16(std::to_string(10 + 10 * i));
  }
  TStartreihenfolgeTeamgruppeForm::CreateTeamGroup(w.get(), true, Schutz, Schutz);
  TStartreihenfolgeSwIoInterfaceForm::ReadRelevantWettDatenAtStartOfPilotSort(w.get());
  return w;
}

// The thorough draw as the command line runs it: 50 candidates, then the
// search, 10 s or 30 s in all; its search thread is the only one working
// meanwhile.
void BM_DrawGruendlich(benchmark::State& state) {
  Ordner ordner;
  const Feldart& f = FELDER[state.range(0)];
  const bool schutz = state.range(1) != 0;
  auto w = GruendlichFeld(f, schutz);
  const int n = TDataTeilnehmerForm::GetTeilnehmerAnzahl(w->TeilnehmerRootPtr);
  std::uint64_t seed = static_cast<std::uint64_t>(state.range(2));
  const auto dauer = std::chrono::seconds(state.range(3));
  StartreihenfolgeGuete g;
  for (auto _ : state) {
    TStartreihenfolgeCoreForm::SetZufallsStart(seed++);
    TStartreihenfolgeCoreForm::ClearSortLogList();
    TStartreihenfolgeConductSortForm::SetAnzeigeOptionen(false, false);
    TStartreihenfolgeConductSortForm::SetGruendlich(true, 0,
                                                    std::chrono::steady_clock::now() + dauer);
    TStartreihenfolgeConductSortForm::InitStartreihenfolge(
        (std::int64_t{1} << f.Runden) - 1, n, TDataWettbewerbForm::CalcAnzahlGruppen(n, f.Groesse),
        f.Groesse, true);
    TStartreihenfolgeConductSortForm::LaufKomplett();
    g = GueteErmitteln(w.get(), TStartreihenfolgeSwIoInterfaceForm::GetSortRootPtr(),
                       TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr());
  }
  TStartreihenfolgeConductSortForm::SetGruendlich(false);
  const long long beste = schutz ? f.BesteMit : f.BesteOhne;
  state.counters["Bewertung"] = static_cast<double>(g.Bewertung);
  state.counters["Schranke"] = static_cast<double>(g.SchrankeScharf);
  state.counters["Verhaeltnis"] = static_cast<double>(g.Bewertung) / static_cast<double>(beste);
  state.counters["Konflikte"] =
      static_cast<double>(g.Teamschutzkonflikte.size() + g.Kanalkonflikte.size());
  state.counters["Vorher"] =
      static_cast<double>(TStartreihenfolgeConductSortForm::GetGruendlichVorher());
  TStartreihenfolgeSwIoInterfaceForm::WettbewerbFreigeben(nullptr);
  TStartreihenfolgeTeamgruppeForm::DoneTeamGroup(
      TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr());
}
// Every field with and without its protection (40/10/8 and 16/4/5 have
// none), five seeds each (the table gives their median), 10 s and 30 s.
void GruendlichFaelle(benchmark::internal::Benchmark* b) {
  for (int sekunden : {10, 30})
    for (int f = 0; f < 5; ++f)
      for (int schutz = 0; schutz < 2; ++schutz) {
        if (schutz && FELDER[f].Helfer + FELDER[f].Teams + FELDER[f].Kanalpaare == 0) continue;
        for (int seed = 1; seed <= 5; ++seed)
          b->Args({f, schutz, seed, sekunden});
      }
}
BENCHMARK(BM_DrawGruendlich)
    ->ArgNames({"Feld", "Schutz", "Seed", "Sekunden"})
    ->Apply(GruendlichFaelle)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
