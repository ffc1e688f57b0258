#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "model/datakanal.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"

namespace {

constexpr int kTeilnehmer = 300;
constexpr int kDurchgaenge = 25;
constexpr int kGruppenGroesse = 10;

u16 Nummeriert(std::u16string_view Vor, int n) {
  u16 s(Vor);
  for (char c : std::to_string(n))
    s.push_back(static_cast<char16_t>(c));
  return s;
}

// A large competition with a flight order for 25 rounds: groups of ten, a
// third of the field on 35 MHz, 40 clubs, teams of three, some helpers who
// fly themselves. Rounds beyond the 25th are either left as a new participant
// has them (everyone in group 1) or emptied (group 0).
std::unique_ptr<WettbewerbType> GrosserWettbewerb(bool RestInGruppeEins) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  std::mt19937 zufall(7);
  std::vector<TeilnehmerType*> alle;
  for (int e = 1; e <= kTeilnehmer; ++e) {
    TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, e, true);
    t->Name = NameType{u"", u"Pilot", Nummeriert(u"P", e)};
    t->Verein = Nummeriert(u"Verein ", e % 40);
    t->Kanal[1] = e % 3 == 0 ? Nummeriert(u"", 61 + e % 9) : u16(u"2G4");
    if (e % 7 == 0) t->Helfer[1] = NameType{u"", u"Helfer", Nummeriert(u"H", e % 5)};
    alle.push_back(t);
  }
  for (int e = 2; e <= kTeilnehmer; e += 11)
    alle[static_cast<std::size_t>(e)]->Helfer[2] = alle[static_cast<std::size_t>(e - 1)]->Name;
  for (int e = 0; e + 2 < kTeilnehmer; e += 30) {
    MannschaftType* m = w->MannschaftRootPtr.push_front(TDataMannschaftForm::MannschaftNew());
    for (int s = 1; s <= 3; ++s)
      m->TeilnehmerEdvNr[s] = alle[static_cast<std::size_t>(e + s - 1)]->EdvNr;
  }
  for (int d = 1; d <= MAX_DURCHGAENGE; ++d) {
    std::shuffle(alle.begin(), alle.end(), zufall);
    for (std::size_t i = 0; i < alle.size(); ++i)
      alle[i]->Gruppe[d] = d <= kDurchgaenge  ? static_cast<int>(i) / kGruppenGroesse + 1
                           : RestInGruppeEins ? 1
                                              : 0;
  }
  return w;
}

// The detection as every recalculation runs it; "pro Durchgang" is the time
// per flown round.
void BM_CheckDoppelBelegung(benchmark::State& state) {
  auto w = GrosserWettbewerb(state.range(0) != 0);
  int saetze = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(saetze = TDataKanalForm::CheckDoppelBelegung(w.get()));
  state.counters["Saetze"] = saetze;
  state.counters["pro Durchgang"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kDurchgaenge,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckDoppelBelegung)->Arg(0)->Arg(1)->ArgName("RestInGruppeEins");

// The whole channel part of a recalculation.
void BM_KanalNeuberechnung(benchmark::State& state) {
  auto w = GrosserWettbewerb(false);
  for (auto _ : state) {
    TDataKanalForm::InitKanalListe(w.get());
    TDataKanalForm::KanalBelegungToHeap(w.get());
    benchmark::DoNotOptimize(TDataKanalForm::CheckDoppelBelegung(w.get()));
  }
}
BENCHMARK(BM_KanalNeuberechnung);

// A printed start list asks for each participant's record in each round.
void BM_GetDoppelBelegung(benchmark::State& state) {
  auto w = GrosserWettbewerb(false);
  TDataKanalForm::CheckDoppelBelegung(w.get());
  for (auto _ : state) {
    int n = 0;
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      for (int d = 1; d <= kDurchgaenge; ++d)
        n += TDataKanalForm::GetDoppelBelegung(w.get(), &t, d) != nullptr;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kTeilnehmer * kDurchgaenge);
}
BENCHMARK(BM_GetDoppelBelegung);

} // namespace
