/*
 * Each benchmark builds its data before the timed loop, so only the reload, the write or the
 * import is measured. The two register benchmarks start from the same generated competition, whose
 * StammDatenRootPtr holds the pilots; the import benchmark generates its CSV text in memory
 * instead. All of them switch to the run's own settings store first, because the register
 * functions write to the program's settings.
 */
#include <benchmark/benchmark.h>

#include "benchumgebung.h"

#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "import/importanmeldeportal.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "register/datastamm.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The pilot register with 2,000 stored pilots: the reload of every
// recalculation while nobody changed the store (target 1 ms), storing the
// register (target 50 ms); and importing a registration export of 5,000 rows
// into a competition that has them all already (target 100 ms, without the
// recalculation that follows).
namespace {

constexpr int kEintraege = 2000;


u16 Zahl(int i) {
  return L_STR_CnvIntegerToStr(i);
}

// The surname carries the running number and keeps entries distinct, while first names repeat
// every 97 and clubs every 150: entry 100 is Vorname3 Nachname100. The caller owns the
// competition.
std::unique_ptr<WettbewerbType> MitRegister() {
  EigenerSpeicherOrdner();
  auto w = TDataWettbewerbForm::WettbewerbNew();
  for (int i = 0; i < kEintraege; ++i) {
    auto t = TDataTeilnehmerForm::TeilnehmerNew();
    t->Name = {u"", u"Vorname" + Zahl(i % 97), u"Nachname" + Zahl(i)};
    t->Verein = u"Modellflugclub " + Zahl(i % 150);
    t->Land = {u"GER", u"BY", u""};
    t->LetztTeiln = {1, 6, static_cast<std::uint16_t>(2020 + i % 6)};
    w->StammDatenRootPtr.push_front(std::move(t));
  }
  return w;
}

void BM_StammdatenNeuLadenUnveraendert(benchmark::State& state) {
  auto w = MitRegister();
  DataStamm::DatenStammAbgleichWriteRegistry(DataStamm::ABGLEICH_NICHT);
  // Fills the store outside the timing, so that the reloads below have something to read.
  DataStamm::DatenStammWriteRegistry(w.get(), DataStamm::ABGLEICH_NICHT);
  // A few participants for the marking.
  for (int i = 0; i < 150; ++i) {
    auto t = TDataTeilnehmerForm::TeilnehmerNew();
    // The surname numbers end at 149 * 7 = 1043, below kEintraege, so each surname and its club
    // also occur in a stored pilot.
    t->Name = {u"", u"Vorname" + Zahl(i % 97), u"Nachname" + Zahl(i * 7)};
    t->Verein = u"Modellflugclub " + Zahl(i * 7 % 150);
    t->EdvNr = i + 1;
    w->TeilnehmerRootPtr.push_front(std::move(t));
  }
  DataStamm::DatenStammLaden(w.get()); // reads the store once
  for (auto _ : state) {
    DataStamm::DatenStammLaden(w.get());
    benchmark::DoNotOptimize(w->StammDatenRootPtr.front());
  }
  state.counters["Eintraege"] = static_cast<double>(w->StammDatenRootPtr.size());
}
BENCHMARK(BM_StammdatenNeuLadenUnveraendert)->Unit(benchmark::kMicrosecond);

void BM_StammdatenSpeichern(benchmark::State& state) {
  auto w = MitRegister();
  for (auto _ : state) {
    // A failed write marks the run as an error instead of passing for a fast one.
    if (!DataStamm::DatenStammWriteRegistry(w.get(), DataStamm::ABGLEICH_NICHT))
      state.SkipWithError("Einstellungen nicht geschrieben");
  }
}
BENCHMARK(BM_StammdatenSpeichern)->Unit(benchmark::kMillisecond);

void BM_AnmeldungenNeuImportieren(benchmark::State& state) {
  EigenerSpeicherOrdner();
  std::string csv = "Registration Team,Pilot First Name,Pilot Last Name,Pilot Birthday,Pilot "
                    "Club,Pilot NAC,Pilot Country Code,Pilot Uses 2.4 GHz,Selected Caller\r\n";
  // Surnames differ in every row, birth years run from 1950 to 1999, and every tenth row names the
  // pilot of row 3 as caller.
  for (int i = 0; i < 5000; ++i)
    csv += "Team " + std::to_string(i % 300) + ",Vorname" + std::to_string(i % 97) +
           ",Nachname" + std::to_string(i) + ",19" + std::to_string(50 + i % 50) +
           "-03-04,MFC " + std::to_string(i % 200) + ",DAeC,GER,yes," +
           (i % 10 == 0 ? "Vorname3 Nachname3" : "") + "\r\n";
  const auto tabelle = TImportAnmeldeportal::LoadPreviewBytes(csv);
  auto w = TDataWettbewerbForm::WettbewerbNew();
  // This untimed import creates the participants; the timed ones must then find every row again,
  // which the check for an empty Neu confirms.
  TImportAnmeldeportal::Import(w.get(), tabelle, false);
  for (auto _ : state) {
    const auto b = TImportAnmeldeportal::Import(w.get(), tabelle, false);
    if (!b.Neu.empty()) state.SkipWithError("Teilnehmer doppelt angelegt");
  }
  state.counters["Teilnehmer"] = static_cast<double>(w->TeilnehmerRootPtr.size());
}
BENCHMARK(BM_AnmeldungenNeuImportieren)->Unit(benchmark::kMillisecond);

} // namespace
