// How long each stage of a compilation takes, on the built-in scenario and on a generated
// line of the largest length the format allows (1000000 m).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "compiler/memorizza_dati.h"
#include "compiler/memory_source_texts.h"
#include "output/binary_writers.h"
#include "output/finishing_pass.h"
#include "output/memorizza_percorso.h"
#include "scenario/field_reader.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace {

using namespace compila;

class CountingSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { written += bytes.size(); }
  size_t written = 0;
};

const std::string& builtin_line() {
  static const std::string text = testo_in_byte(testo_linea());
  return text;
}

const std::string& builtin_train() {
  static const std::string text = testo_in_byte(testo_treno());
  return text;
}

// A line of `length` metres: curves every 2 km, a gradient every 5 km. Every curve ends well
// before the geometry's last point.
std::string generated_line(int32_t length) {
  std::string text = "[generale]\r\nlunghezza percorso,    " + std::to_string(length) +
                     "\r\nprogressiva chilometrica uno,    0,    0,    0\r\n[curve]\r\n";
  for (int32_t p = 2000; p + 1000 < length; p += 2000) {
    text += std::string(p % 4000 == 0 ? "curvas4" : "curvad3") + ",  " + std::to_string(p) +
            ",  400\r\n";
  }
  for (int32_t p = 0; p + 100 < length; p += 5000) {
    text += "pendenza,  " + std::to_string(p) + ",   " + std::to_string((p / 5000) % 7 - 3) +
            "\r\n";
  }
  text += "[fine]\r\n";
  return text;
}

const std::string& long_line() {
  static const std::string text = generated_line(1000000);
  return text;
}

const std::string kEmptyTrain = "[generale]\r\n[fine]\r\n";

void compile_line_only(RouteTables& t, const std::string& line, const std::string& train) {
  t = RouteTables{};
  t.nome_linea = "Torvellanza_Marsega";
  t.nome_treno = "KT 730";
  t.crea_tracciato = 1;
  MemorySourceTexts sources(line, train);
  memorizza_dati(t, sources);
}

void BM_FieldReader(benchmark::State& state) {
  for (auto _ : state) {
    FieldReader reader(builtin_train() + builtin_line());
    size_t fields = 0;
    while (!reader.at_end()) {
      benchmark::DoNotOptimize(reader.read_text());
      ++fields;
    }
    benchmark::DoNotOptimize(fields);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(builtin_train().size() + builtin_line().size()));
}
BENCHMARK(BM_FieldReader);

void BM_LineHalf(benchmark::State& state) {
  RouteTables t;
  for (auto _ : state) compile_line_only(t, builtin_line(), kEmptyTrain);
}
BENCHMARK(BM_LineHalf)->Unit(benchmark::kMillisecond);

void BM_LineHalfLongest(benchmark::State& state) {
  RouteTables t;
  for (auto _ : state) compile_line_only(t, long_line(), kEmptyTrain);
  state.counters["points"] = static_cast<double>(t.tracciato.size());
}
BENCHMARK(BM_LineHalfLongest)->Unit(benchmark::kMillisecond);

void BM_WholeCompilation(benchmark::State& state) {
  RouteTables t;
  for (auto _ : state) {
    t = RouteTables{};
    t.nome_linea = "Torvellanza_Marsega";
    t.nome_treno = "KT 730";
    MemorySourceTexts sources(builtin_line(), builtin_train());
    compila_scenario(t, 1, sources);
  }
}
BENCHMARK(BM_WholeCompilation)->Unit(benchmark::kMillisecond);

void BM_FinishingPass(benchmark::State& state) {
  RouteTables compiled;
  compile_line_only(compiled, builtin_line(), builtin_train());
  for (auto _ : state) {
    state.PauseTiming();
    RouteTables t = compiled;
    state.ResumeTiming();
    rifinisci_percorso(t);
  }
}
BENCHMARK(BM_FinishingPass)->Unit(benchmark::kMicrosecond);

void BM_Writers(benchmark::State& state) {
  RouteTables t;
  compile_line_only(t, builtin_line(), builtin_train());
  CountingSink sink;
  for (auto _ : state) {
    sink.written = 0;
    scrivi_tracciato(sink, t);
    scrivi_tabella(sink, t);
    scrivi_percorso(sink, t);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sink.written));
}
BENCHMARK(BM_Writers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
