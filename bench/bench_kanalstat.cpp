// The channel statistics window redraws on every edit in the participant
// grid, recalculation included: 300 pilots spread over both 35 MHz bands,
// special channels and 2.4 GHz, with scores in every round. The charts go to
// a canvas that only measures text, so the figure is the core's share.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kanalwettbewerb.h"
#include "model/datakanal.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "output/kanalstatistik.h"
#include "scoring/calcwertung.h"

namespace {

class LeereLeinwand : public Canvas {
public:
  int Breite() const override { return 1400; }
  int Hoehe() const override { return 1000; }
  void SetSchrift(const SchriftTyp& s) override { hoehe_ = s.Hoehe; }
  void SetStift(FarbeTyp, int) override {}
  void SetPinsel(FarbeTyp) override {}
  void FuelleRechteck(int, int, int, int) override { ++Aufrufe; }
  void RahmenRechteck(int, int, int, int) override { ++Aufrufe; }
  void Linie(int, int, int, int) override { ++Aufrufe; }
  void Punkt(int, int, FarbeTyp) override { ++Aufrufe; }
  void Text(int, int, const std::u16string&, bool) override { ++Aufrufe; }
  int TextBreite(const std::u16string& t) override {
    return static_cast<int>(t.size()) * hoehe_ / 2;
  }
  int TextHoehe(const std::u16string&) override { return hoehe_; }
  long long Aufrufe = 0;

private:
  int hoehe_ = 13;
};

void BM_KanalStatistikNeuZeichnen(benchmark::State& state) {
  std::unique_ptr<WettbewerbType> w = KanalWettbewerb();
  if (!w) {
    state.SkipWithError("no demo competition");
    return;
  }
  TKanalStatForm form;
  form.SetWettbewerb(w.get());
  form.Neuberechnen = [](WettbewerbType* x) {
    TDataKanalForm::InitKanalListe(x);
    TDataKanalForm::KanalBelegungToHeap(x);
    TDataKanalForm::CheckDoppelBelegung(x);
    TCalcWertungForm::CalcWertung(x);
  };
  // The window's three panels at their size on a large screen.
  std::array<LeereLeinwand, 3> c;
  const std::array<KanalBildTyp, 3> bilder = {
      KanalBildTyp{&c[0], 1400, 500}, {&c[1], 1000, 500}, {&c[2], 400, 500}};
  for (auto _ : state) {
    // Every grid edit marks the competition changed, so the scoring runs.
    SetWettbewerbModified(w.get());
    form.ZeichneKanalStatistik(bilder);
  }
  state.counters["Zeichenaufrufe"] =
      static_cast<double>(c[0].Aufrufe + c[1].Aufrufe + c[2].Aufrufe) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_KanalStatistikNeuZeichnen)->Unit(benchmark::kMillisecond);

} // namespace
