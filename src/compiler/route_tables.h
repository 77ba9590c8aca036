// The compiled scenario: route cells, the station table, the plan-view geometry and the
// status of one compilation (the records themselves are in scenario/file_records.h), and the
// statuses a compilation records.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/diagnostic.h"
#include "scenario/file_records.h"

namespace compila {

// The record keywords of the kilometre references, in the order of their entries 81 to 83.
inline constexpr std::array<std::string_view, 3> kKilometreReferenceKeywords{
    "progressiva chilometrica tre", "progressiva chilometrica due", "progressiva chilometrica uno"};

// A run of geometry steps over the points [inizio, fine): a straight step repeats the step
// from point i - 2 to point i - 1, a turning step rotates it by about k radians.
struct TrackStretch {
  int32_t inizio = 0;
  int32_t fine = 0;
  bool curve_run = false;
  double k = 0.0;  // turn per metre of a turning run
};

// The plan-view geometry as the steps that compute it rather than one stored point per
// metre: points 0 and 1 as seeded, then the runs, one after the other from point 2, then
// empty points up to `ultimo`. Whoever needs the points computes them again with the same
// steps in the same order (compiler/geometry.h), so every reader sees the same doubles.
struct TrackPlan {
  bool created = false;
  int32_t last_one = 0;  // index of the last point: lunghezza_estesa
  std::array<TrackPoint, 2> seed{};
  // Points 0 and 1 as the first run found them: the state the steps start from.
  std::array<TrackPoint, 2> departure{};
  std::vector<TrackStretch> stretches;

  // One past the last computed point: 2 while there is no run.
  int32_t fine() const { return stretches.empty() ? 2 : stretches.back().fine; }
};

// Where a recorded status came from, for the diagnostics.
enum class StatusSource : uint8_t { none, linea, treno, finishing, stamps };

// One recorded status, in the order recorded. `codice_errore` is always the last one.
struct RecordedStatus {
  int32_t code = 0;
  StatusSource source = StatusSource::none;
  int riga = 0;                      // line of the source text, 0 when none
  std::optional<int32_t> posizione;  // route position in metres, when the status names one
  std::optional<int32_t> cell;       // route cell, for the finishing pass
  int column = 0;                    // column of the keyword field on that line, 0 when none
  int end_column = 0;                // the column just past that field, 0 when none
  Message detail{};                  // what exactly went wrong, when more is known
  std::string field{};               // the value it concerns ("station value 1, position")
  // For a cell already taken: the record that holds it, when the compilation placed it.
  StatusSource occupant_source = StatusSource::none;
  int occupant_line = 0;
  uint8_t occupant_kind = 0;
  int occupant_column = 0;  // the span of that record's keyword, 0 when unknown
  int occupant_end_column = 0;
};

// Where a record was read: the text and its line.
struct CellOrigin {
  StatusSource source = StatusSource::none;
  int riga = 0;
  int column = 0;  // the span of the record's keyword on that line
  int end_column = 0;
};

inline constexpr int32_t kRouteMargin = 7000;  // metres of route cells after the route
inline constexpr int kMaxMontagne = 80;

// What a compilation produced, a plain record: the names, the route cells, the table, the
// plan-view geometry and the status. The writers, the documents and the tools read it; the
// compilers fill it through their own state (compiler/compile_state.h).
struct RouteTables {
  std::string nome_linea;
  std::string nome_treno;

  std::vector<CellaPercorso> percorso;  // cells 0 to numero_celle; empty until created
  bool route_created = false;
  std::array<VoceTabella, kTableEntries> tabella{};
  // The geometry as the compilation builds it (only when `crea_tracciato` is not 0).
  TrackPlan track_plan;

  int32_t crea_tracciato = 0;
  int32_t lunghezza_estesa = 0;
  int32_t numero_celle = 0;

  int32_t codice_errore = 0;
  int32_t posizione_errore = 0;
};

// True when c is an index of `percorso`.
bool cell_exists(const RouteTables& t, int64_t c);

// A cell is free when it holds nothing or only a montagna filler. Cells outside the table
// are never free.
bool free_cell(const RouteTables& t, int64_t c);

}  // namespace compila
