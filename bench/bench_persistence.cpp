#include <benchmark/benchmark.h>

#include "benchumgebung.h"

#include "foundation/codec.h"
#include "foundation/platform.h"
#include "model/wettbewerb.h"
#include "persistence/demowettbewerb.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "persistence/wiederherstellung.h"
#include "persistence/wtbzeilen.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Reading and writing a large competition: 300 pilots, 25 preliminary rounds,
// every flight scored. Both should stay well below 30 ms.
namespace {

namespace fs = std::filesystem;

// A folder of its own, so that the standard folder and the settings of the
// user running the benchmark stay untouched.
const fs::path& Ordner() {
  static const fs::path ordner = [] {
    std::string pattern = (fs::temp_directory_path() / "aviscor-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    fs::create_directories(fs::path(pattern) / "home" / "Dokumente");
    platform::SetDesktop(std::make_unique<platform::FolderDesktop>(pattern));
    TVerzeichnisseForm::SetEinstellungenSchreiben(false);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Ordner(), ec);
    });
    return fs::path(pattern);
  }();
  return ordner;
}

std::unique_ptr<WettbewerbType> GrosserWettbewerb() {
  Ordner();
  return GrosserDemoWettbewerb();
}

void BM_WtbSchreibenImSpeicher(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string b = Wtb::DateiBytes(SaveWettbewerbForm().WettbewerbZeilen(w.get(), 3));
    bytes = b.size();
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WtbSchreibenImSpeicher)->Unit(benchmark::kMillisecond);

// With the file on the disk: recalculation, temporary file, flush, ".bak",
// rename.
void BM_WtbSpeichernAufPlatte(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  const std::u16string datei = Utf8ToU16((Ordner() / "gross.wtb").string());
  for (auto _ : state)
    benchmark::DoNotOptimize(SaveWettbewerbForm().DatenWettbewerbSave(w.get(), datei, 3));
}
BENCHMARK(BM_WtbSpeichernAufPlatte)->Unit(benchmark::kMillisecond);

void BM_WtbLesen(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  const std::string bytes = Wtb::DateiBytes(SaveWettbewerbForm().WettbewerbZeilen(w.get(), 3));
  for (auto _ : state) {
    auto r = TLoadWettbewerbForm::WettbewerbTextLoad(bytes, u"");
    benchmark::DoNotOptimize(r.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WtbLesen)->Unit(benchmark::kMillisecond);

// Opening from the disk: the encoding pass over the bytes, then the lines one
// at a time.
void BM_WtbDateiLesen(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  const std::u16string datei = Utf8ToU16((Ordner() / "lesen.wtb").string());
  SaveWettbewerbForm().DatenWettbewerbSave(w.get(), datei, 3);
  for (auto _ : state) {
    auto r = TLoadWettbewerbForm::WettbewerbDateiLaden(datei);
    benchmark::DoNotOptimize(r.Wettbewerb.get());
  }
}
BENCHMARK(BM_WtbDateiLesen)->Unit(benchmark::kMillisecond);

void BM_WtbLesenFormat2(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  const std::string bytes = Wtb::DateiBytes(SaveWettbewerbForm().WettbewerbZeilen(w.get(), 2));
  for (auto _ : state) {
    auto r = TLoadWettbewerbForm::WettbewerbTextLoad(bytes, u"");
    benchmark::DoNotOptimize(r.get());
  }
}
BENCHMARK(BM_WtbLesenFormat2)->Unit(benchmark::kMillisecond);

// The recovery copy is kept from the program's timer while the user types.
// What the timer waits for (putting the copy together) has to stay within
// 15 ms; the flush to the disk runs on the copy's own thread. Every tick here
// comes a minute after the last copy, with one score changed.
platform::LocalDateTime NachMinuten(long long Minuten) {
  return {2026, 5, 17, static_cast<int>(Minuten / 60 % 24), static_cast<int>(Minuten % 60), 0, 0};
}

void Wiederherstellungskopie(benchmark::State& state, bool BisAufDerPlatte) {
  auto w = GrosserWettbewerb();
  w->modified = true;
  WertungType& s = *w->WertungRootPtr.begin();
  TWiederherstellungForm kopie;
  long long minute = 0;
  for (auto _ : state) {
    s.WertungDurchg[1] = static_cast<double>(minute % 600);
    if (kopie.Aktualisieren(w.get(), NachMinuten(++minute)) !=
        TWiederherstellungForm::Ergebnis::Geschrieben)
      state.SkipWithError("copy not handed over");
    if (BisAufDerPlatte && !kopie.Warten()) state.SkipWithError("copy not written");
    state.PauseTiming();
    kopie.Warten(); // the thread's work is not the timer's
    state.ResumeTiming();
  }
  kopie.Entfernen();
}

void BM_WiederherstellungskopieImTimer(benchmark::State& state) {
  Wiederherstellungskopie(state, false);
}
BENCHMARK(BM_WiederherstellungskopieImTimer)->Unit(benchmark::kMillisecond);

void BM_WiederherstellungskopieBisAufDerPlatte(benchmark::State& state) {
  Wiederherstellungskopie(state, true);
}
BENCHMARK(BM_WiederherstellungskopieBisAufDerPlatte)->Unit(benchmark::kMillisecond);

// The ticks in between only look at the clock.
void BM_WiederherstellungNichtFaellig(benchmark::State& state) {
  auto w = GrosserWettbewerb();
  w->modified = true;
  TWiederherstellungForm kopie;
  kopie.Aktualisieren(w.get(), NachMinuten(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(kopie.Aktualisieren(w.get(), NachMinuten(0)));
  kopie.Entfernen();
}
BENCHMARK(BM_WiederherstellungNichtFaellig)->Unit(benchmark::kMicrosecond);

} // namespace
