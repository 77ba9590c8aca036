// Feeds arbitrary bytes to the whole compilation: the input is split at the first NUL byte
// into a line text and a train text (no NUL: all of it is the line text, and the train text
// is empty). Whatever the bytes, the compilation must end with a status, never a crash, a
// hang or a sanitizer report; the binary writers then run into a sink that counts the bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/errore.h"
#include "base/statuses.h"
#include "compiler/compilation.h"
#include "compiler/compile_state.h"
#include "compiler/full_diagnosis.h"
#include "compiler/geometry.h"
#include "compiler/memory_source_texts.h"
#include "compiler/status_messages.h"
#include "inspect/railway_checks.h"
#include "output/binary_writers.h"
#include "scenario/strict_reading.h"

namespace {

class CountingSink : public compila::ByteSink {
 public:
  void write(std::string_view bytes) override { written += bytes.size(); }
  size_t written = 0;
};

// Counts the bytes of positional writes, as the program's file sink takes them.
class PositionalCountingSink : public compila::ByteSink {
 public:
  void write(std::string_view bytes) override { written += bytes.size(); }
  bool writes_at_offsets() const override { return true; }
  void write_at(uint64_t offset, std::string_view bytes) override {
    written += bytes.size();
    end = std::max<uint64_t>(end, offset + bytes.size());
  }
  size_t written = 0;
  uint64_t end = 0;
};

// A broken promise of the compiler is a finding like a crash: report it and abort, so that
// libFuzzer keeps the input.
void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "compile_fuzzer: %s\n", what);
  std::abort();
}

// Every status the compilation records has a description; a number without one is a fault.
bool known_status(int32_t code) {
  return code == 0 || !compila::status_description(code).empty();
}

// Counted from the points themselves, not from the plan the writer sizes the file by.
size_t geometry_bytes(const std::vector<compila::TrackPoint>& points) {
  size_t bytes = 0;
  for (const compila::TrackPoint& p : points) {
    switch (p.tipo) {
      case compila::ValueType::empty:
        bytes += 2;
        break;
      case compila::ValueType::integer:
        bytes += 4;
        break;
      case compila::ValueType::real:
        bytes += 10;
        break;
    }
  }
  return 2 * bytes;  // x values, then y values
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  std::string linea(input.substr(0, split));
  std::string treno(split == std::string_view::npos ? std::string_view{} : input.substr(split + 1));

  compila::CompileState t;
  t.nome_linea = "Torvellanza_Marsega";
  t.nome_treno = "KT 730";
  compila::MemorySourceTexts sources(linea, treno);
  try {
    compila::compila_scenario(t, 1, sources);
  } catch (const compila::ErroreStop&) {
    return 0;  // a taken reserved field stops the run before anything is written
  } catch (const compila::NameTooLong&) {
    return 0;  // refused by the compile pass before anything is written
  }
  require(known_status(t.codice_errore), "unknown status recorded");
  {
    // Reading on after every fault never loses a fault that the specified compilation found.
    compila::MemorySourceTexts again(linea, treno);
    require(compila::listing_holds_every_fault(t.diagnostics,
                                               compila::full_diagnosis(t, t.diagnostics, again)),
            "the listing lacks a fault of the specified compilation");
  }
  require(!sources.present(compila::TextRole::linea), "the line text was not deleted");
  if (!t.route_created) return 0;
  require(t.percorso.size() == static_cast<size_t>(t.numero_celle) + 1,
          "route cells do not match numero_celle");
  const std::vector<compila::TrackPoint> points = compila::point_table(t.track_plan);
  require(!t.track_plan.created || points.size() == static_cast<size_t>(t.lunghezza_estesa) + 1,
          "geometry points do not match lunghezza_estesa");

  PositionalCountingSink geometry;
  compila::write_track(geometry, t);
  require(geometry.written == geometry_bytes(points) && geometry.end == geometry.written,
          "geometry file size does not match its tags");
  CountingSink table;
  compila::write_table(table, t);
  require(table.written >= compila::kEntryBytesWithoutName * compila::kTableEntries,
          "table file too short");
  CountingSink cells;
  compila::write_route(cells, t);
  require(cells.written == compila::kCellBytes * t.percorso.size(),
          "cell file size is not 15 bytes a cell");

  // The railway checks that check and compile run on a clean compilation: every finding lies
  // within the route cells (a station may stand in the margin after the route) and has its
  // code's page.
  if (t.codice_errore != 0) return 0;
  const compila::StrictReport report = compila::strict_reading(linea, treno, false);
  const compila::RailwayRoute route = compila::railway_route(t);
  const compila::FastestRun run = compila::fastest_run(route);
  for (const compila::RailwayFinding& f : compila::railway_findings(route, run, report.records)) {
    require(f.posizione >= 0 && f.posizione <= 50 * t.numero_celle,
            "a railway finding off the route cells");
    require(!compila::railway_check(f.code).name.empty(), "a railway finding without its code");
  }
  return 0;
}
