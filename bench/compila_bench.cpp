// How long each stage of a compilation takes: on the built-in scenario, and on generated
// lines of 250000, 500000 and 1000000 m (the longest the format allows) to show that the
// line half and the writers grow linearly with the route.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "compiler/compilation.h"
#include "compiler/compile_state.h"
#include "compiler/finishing_pass.h"
#include "compiler/line_compiler.h"
#include "compiler/memorizza_dati.h"
#include "compiler/memory_source_texts.h"
#include "compiler/train_compiler.h"
#include "inspect/railway_checks.h"
#include "output/binary_writers.h"
#include "platform/native_file_system.h"
#include "scenario/field_reader.h"
#include "scenario/line_source.h"
#include "scenario/strict_reading.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"
#include "testing/generated_line.h"

namespace {

using namespace compila;

// Takes positional writes, as the program's file sink does.
class CountingSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { written += bytes.size(); }
  bool writes_at_offsets() const override { return true; }
  void write_at(uint64_t, std::string_view bytes) override { written += bytes.size(); }
  size_t written = 0;
};

const std::string& builtin_line() {
  static const std::string text = text_in_bytes(linea_text());
  return text;
}

const std::string& builtin_train() {
  static const std::string text = text_in_bytes(treno_text());
  return text;
}

void prepare(CompileState& t) {
  t = CompileState{};
  t.nome_linea = "Torvellanza_Marsega";
  t.nome_treno = "KT 730";
  t.crea_tracciato = 1;
}

// Both halves of the compilation, without the finishing pass.
void compile(CompileState& t, const std::string& line, const std::string& train) {
  prepare(t);
  MemorySourceTexts sources(line, train);
  memorizza_dati(t, sources);
}

void require_clean(benchmark::State& state, const RouteTables& t) {
  if (t.codice_errore != 0) {
    state.SkipWithError(("status " + std::to_string(t.codice_errore)).c_str());
  }
}

// The reader alone: every field of both built-in texts, as text.
void BM_FieldReader(benchmark::State& state) {
  const std::string text = builtin_line() + builtin_train();
  for (auto _ : state) {
    FieldReader reader(text);
    size_t fields = 0;
    while (!reader.at_end()) {
      benchmark::DoNotOptimize(reader.read_text());
      ++fields;
    }
    benchmark::DoNotOptimize(fields);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FieldReader);

// The line half with its geometry, for the built-in line (310000 m).
void BM_LineHalf(benchmark::State& state) {
  CompileState t;
  for (auto _ : state) compile(t, builtin_line(), kEmptyTreno);
  require_clean(state, t);
  state.counters["points"] = static_cast<double>(t.track_plan.last_one) + 1;
}
BENCHMARK(BM_LineHalf)->Unit(benchmark::kMillisecond);

// The line half for generated routes of the given length.
void BM_LineHalfLength(benchmark::State& state) {
  const std::string line = generated_line(static_cast<int32_t>(state.range(0)));
  CompileState t;
  for (auto _ : state) compile(t, line, kEmptyTreno);
  require_clean(state, t);
  state.counters["points"] = static_cast<double>(t.track_plan.last_one) + 1;
  state.counters["ns_per_m"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LineHalfLength)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The train half alone, on tables that the built-in line half has filled.
void BM_TrainHalf(benchmark::State& state) {
  CompileState compiled;
  prepare(compiled);
  int32_t next_caption = 0;
  {
    MemorySourceTexts sources(builtin_line(), builtin_train());
    memorizza_linea(compiled, sources, next_caption);
  }
  for (auto _ : state) {
    state.PauseTiming();
    CompileState t = compiled;
    MemorySourceTexts sources(std::nullopt, builtin_train());
    state.ResumeTiming();
    memorizza_treno(t, sources, next_caption);
    benchmark::DoNotOptimize(t.codice_errore);
  }
}
BENCHMARK(BM_TrainHalf)->Unit(benchmark::kMicrosecond);

// The finishing pass over the built-in scenario's cells.
void BM_FinishingPass(benchmark::State& state) {
  CompileState compiled;
  compile(compiled, builtin_line(), builtin_train());
  require_clean(state, compiled);
  for (auto _ : state) {
    state.PauseTiming();
    CompileState t = compiled;
    state.ResumeTiming();
    finish_route(t);
    benchmark::DoNotOptimize(t.codice_errore);
  }
}
BENCHMARK(BM_FinishingPass)->Unit(benchmark::kMicrosecond);

// Compilation, finishing pass and stamps of the built-in scenario, without the writers.
void BM_WholeCompilation(benchmark::State& state) {
  CompileState t;
  for (auto _ : state) {
    prepare(t);
    MemorySourceTexts sources(builtin_line(), builtin_train());
    compila_scenario(t, 1, sources);
  }
  require_clean(state, t);
}
BENCHMARK(BM_WholeCompilation)->Unit(benchmark::kMillisecond);

void write_all(benchmark::State& state, const RouteTables& t) {
  CountingSink sink;
  for (auto _ : state) {
    sink.written = 0;
    write_track(sink, t);
    write_table(sink, t);
    write_route(sink, t);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sink.written));
  state.counters["bytes"] = static_cast<double>(sink.written);
}

// The three binary writers into memory, for the built-in scenario.
void BM_Writers(benchmark::State& state) {
  CompileState t;
  prepare(t);
  MemorySourceTexts sources(builtin_line(), builtin_train());
  compila_scenario(t, 1, sources);
  require_clean(state, t);
  write_all(state, t);
}
BENCHMARK(BM_Writers)->Unit(benchmark::kMillisecond);

// The writers for generated routes of the given length.
void BM_WritersLength(benchmark::State& state) {
  CompileState t;
  prepare(t);
  MemorySourceTexts sources(generated_line(static_cast<int32_t>(state.range(0))), kEmptyTreno);
  compila_scenario(t, 1, sources);
  require_clean(state, t);
  write_all(state, t);
}
BENCHMARK(BM_WritersLength)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The geometry file of the built-in scenario written to a real file through its temporary,
// its values computed by this thread alone (0) or by a placed thread beside the writes (1).
void BM_GeometryFile(benchmark::State& state) {
  CompileState t;
  prepare(t);
  MemorySourceTexts sources(builtin_line(), builtin_train());
  compila_scenario(t, 1, sources);
  require_clean(state, t);
  const GeometryThread wanted = state.range(0) == 0 ? GeometryThread::none : GeometryThread::placed;
  const std::string path = std::filesystem::temp_directory_path() / "compila_bench_linea.dat";
  int placed = 0;
  for (auto _ : state) {
    native_file_system().replace(path, [&](ByteSink& sink) {
      placed += write_geometry(sink, t, wanted) == GeometryThread::placed;
    });
  }
  std::filesystem::remove(path);
  state.counters["placed"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GeometryFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// What the railway checks add to `check` of the built-in texts: the route read out of the
// compiled tables, the fastest run and every check, the records' lines taken from the strict
// reading that `check` does anyway.
void BM_RailwayChecks(benchmark::State& state) {
  CompileState t;
  prepare(t);
  MemorySourceTexts sources(builtin_line(), builtin_train());
  compila_scenario(t, 1, sources);
  require_clean(state, t);
  const StrictReport report = strict_reading(builtin_line(), builtin_train(), false);
  size_t findings = 0;
  for (auto _ : state) {
    const RailwayRoute route = railway_route(t);
    const FastestRun run = fastest_run(route);
    const std::vector<RailwayFinding> found = railway_findings(route, run, report.records);
    findings = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_RailwayChecks)->Unit(benchmark::kMicrosecond);

// The strict reading with the list of records the checks use, for comparison.
void BM_StrictReading(benchmark::State& state) {
  for (auto _ : state) {
    const StrictReport report = strict_reading(builtin_line(), builtin_train(), false);
    benchmark::DoNotOptimize(report.records.data());
  }
}
BENCHMARK(BM_StrictReading)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
