#include <benchmark/benchmark.h>

#include "benchumgebung.h"

#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "import/importanmeldeportal.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "register/datastamm.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Files from other hands that once took seconds to minutes: reading must grow
// in proportion to the file (the complexity line of each family says so).
namespace {

namespace fs = std::filesystem;


// N participant lines sharing one EdvNr, as far as a file may hold them; all
// but one get free numbers on reading.
void BM_WtbGleicheEdvNrLesen(benchmark::State& state) {
  EigenerSpeicherOrdner();
  const auto n = static_cast<int>(state.range(0));
  std::string datei = "KAVELDO Wettbewerbsdaten - Format 3.0\r\n";
  for (int i = 0; i < n; ++i)
    datei += "TEILNEHMER:    '7','P" + std::to_string(i) + "'\r\n";
  for (auto _ : state) {
    auto e = TLoadWettbewerbForm::WettbewerbBytesLaden(datei, u"");
    if (!e.Wettbewerb) state.SkipWithError("nicht gelesen");
    benchmark::DoNotOptimize(e.Wettbewerb.get());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_WtbGleicheEdvNrLesen)
    ->RangeMultiplier(2)
    ->Range(1250, TLoadWettbewerbForm::MAX_TEILNEHMER)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The participant index alone, as reading fills it: 300,000 records entering
// at the head with one number (each used to move all the others), then a
// lookup.
void BM_TeilnehmerIndexGleicheNummer(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TeilnehmerListe liste;
    TDataTeilnehmerForm::GetPtr(liste, 7, false); // an index of the empty list
    for (int i = 0; i < n; ++i) {
      auto t = TDataTeilnehmerForm::TeilnehmerNew();
      t->EdvNr = 7;
      liste.push_front(std::move(t));
    }
    benchmark::DoNotOptimize(TDataTeilnehmerForm::GetPtr(liste, 7, false));
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_TeilnehmerIndexGleicheNummer)
    ->RangeMultiplier(4)
    ->Range(4688, 300000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void StoreMitSchluesseln(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += "[HKEY_CURRENT_USER/Software/Tessarin/Aviscor/1.0/Schluessel" + std::to_string(i) +
            "]\nWert=" + std::to_string(i) + "\n";
  text += "[HKEY_CURRENT_USER/Software/Tessarin/Aviscor/1.0]\nStatusStammdaten=1\n";
  fs::create_directories(L_REGIST_StoreFolder());
  std::ofstream(L_REGIST_StoreFile(), std::ios::binary | std::ios::trunc) << text;
}

// A settings store of N keys (40,000: 1.2 MB): reading one value, and loading
// the register as "register list" and the window's start do.
void BM_EinstellungenVieleSchluessel(benchmark::State& state) {
  EigenerSpeicherOrdner();
  const auto n = static_cast<int>(state.range(0));
  StoreMitSchluesseln(n);
  for (auto _ : state)
    benchmark::DoNotOptimize(L_REGIST_GetIntegerValue(u"Schluessel1\\Wert", HKEY_CURRENT_USER));
  state.SetComplexityN(n);
}
BENCHMARK(BM_EinstellungenVieleSchluessel)
    ->RangeMultiplier(4)
    ->Range(625, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_StammdatenLadenVieleSchluessel(benchmark::State& state) {
  EigenerSpeicherOrdner();
  const auto n = static_cast<int>(state.range(0));
  StoreMitSchluesseln(n);
  auto w = TDataWettbewerbForm::WettbewerbNew();
  for (auto _ : state) {
    DataStamm::DatenStammZustandZuruecksetzen();
    DataStamm::DatenStammLaden(w.get());
    benchmark::DoNotOptimize(w->StammDatenRootPtr.get());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_StammdatenLadenVieleSchluessel)
    ->RangeMultiplier(4)
    ->Range(625, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A registration file of nothing but line ends (32 MB once took 1.1 GB).
void BM_CsvLeereZeilen(benchmark::State& state) {
  const auto mb = static_cast<std::size_t>(state.range(0));
  std::string datei = "Pilot First Name,Pilot Last Name,Pilot Birthday\r\n";
  // Just below the size limit of registration files at 32 MB.
  datei.append((mb << 20) - datei.size() - 1, '\n');
  for (auto _ : state)
    benchmark::DoNotOptimize(TImportAnmeldeportal::LoadPreviewBytes(datei, u"").Zeilen.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * datei.size()));
  state.SetComplexityN(static_cast<std::int64_t>(mb));
}
BENCHMARK(BM_CsvLeereZeilen)
    ->RangeMultiplier(2)
    ->Range(4, 32)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
