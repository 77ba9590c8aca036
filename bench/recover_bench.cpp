// How long recover takes: the built-in set (the goal is 100 ms) and a generated set of
// 1000 km (1 s), from the bytes of the three files to the two texts, the check by compiling
// them included.
#include <benchmark/benchmark.h>

#include <string>

#include "compiler/compilation.h"
#include "compiler/memory_source_texts.h"
#include "inspect/dump.h"
#include "inspect/recover.h"
#include "output/binary_writers.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"
#include "testing/byte_strings.h"
#include "testing/scenario_generator.h"

namespace {

using namespace compila;

struct Files {
  std::string dat, sim, geo;
};

Files compiled(const std::string& line, const std::string& train) {
  RouteTables t;
  t.nome_linea = "Torvellanza_Marsega";
  t.nome_treno = "KT 730";
  MemorySourceTexts sources(line, train);
  compila_scenario(t, 1, sources);
  test::StringSink a, b, c;
  write_route(a, t);
  write_table(b, t);
  write_track(c, t);
  return {a.bytes, b.bytes, c.bytes};
}

void recover(benchmark::State& state, const Files& f) {
  for (auto _ : state) {
    ReadFiles l;
    l.percorso = read_cells(f.dat);
    l.tabella = read_table(f.sim);
    l.tracciato = read_geometry(f.geo);
    const RecoveredTexts r = recover_scenario(l, "Torvellanza_Marsega", "KT 730", "bench");
    if (!r.unreproducible.empty()) {
      const std::string why =
          "the round trip is not exact: " + unreproducible_line(r.unreproducible.front(), "files");
      state.SkipWithError(why.c_str());
      break;
    }
    benchmark::DoNotOptimize(r.linea.data());
  }
}

void BM_RecoverBuiltIn(benchmark::State& state) {
  static const Files f = compiled(text_in_bytes(linea_text()), text_in_bytes(treno_text()));
  recover(state, f);
}
BENCHMARK(BM_RecoverBuiltIn)->Unit(benchmark::kMillisecond);

// The first generated scenario of 1000000 m, the longest route the format allows.
Files scenario_1000km() {
  for (uint64_t seed = 1;; ++seed) {
    const test::GeneratedScenario s = test::Generator(seed).scenario();
    if (s.linea.find("lunghezza percorso,    1000000\r\n") != std::string::npos) {
      return compiled(s.linea, s.treno);
    }
  }
}

void BM_Recover1000km(benchmark::State& state) {
  static const Files f = scenario_1000km();
  recover(state, f);
}
BENCHMARK(BM_Recover1000km)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
