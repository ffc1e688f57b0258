/*
 * Times a round trip through Cp1252Decode and Cp1252Encode on a 1000-line text, counting the input
 * bytes once per trip for the throughput.
 */
#include "foundation/codec.h"

#include <benchmark/benchmark.h>

static void BM_Cp1252DecodeEncode(benchmark::State& state) {
  std::string line;
  for (int i = 0; i < 1000; ++i) line += "Teilnehmer=1,'Müller','Jürgen',35.010\r\n";
  for (auto _ : state) {
    auto text = Cp1252Decode(line);
    benchmark::DoNotOptimize(Cp1252Encode(text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_Cp1252DecodeEncode);
