// The compilers' own state over one compilation: the tables they fill and what they need
// only while reading, the reader's place, the statuses as recorded, the record that placed
// each cell's object, the montagna spans and the kilometre references as read. Only the
// compilation sees it; what it produced is handed on as a plain RouteTables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/route_tables.h"

namespace compila {

// A kilometre reference as its record gave it, and where the values stood.
struct ReadProgressive {
  int riga = 0;
  std::array<int, 3> columns{};
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t posizione = 0;
  std::array<int, 3> end_columns{};  // the column just past each value
};

struct CompileState : RouteTables {
  std::array<int32_t, kMaxMontagne + 1> montagna_inizio{};
  std::array<int32_t, kMaxMontagne + 1> montagna_fine{};
  int32_t numero_montagne = 0;
  std::string riga;  // the line being read

  // Where the reader stands, so that a status recorded by a store names its source line.
  StatusSource current_source = StatusSource::none;
  int current_line = 0;
  int current_column = 0;
  int current_end_column = 0;
  std::vector<RecordedStatus> diagnostics;
  // The record that placed the object of each cell (filled as objects are placed), and the
  // kilometre references "tre", "due", "uno" as read, so that a fault can name its record.
  std::vector<CellOrigin> origins;
  std::array<ReadProgressive, 3> read_progressives{};
};

// Records a status: sets `codice_errore` and appends a diagnostic at the reader's position.
void record_status(CompileState& t, int32_t code);

// Notes that the record being read placed the object of cell c.
void mark_origin(CompileState& t, int64_t c);

// Records a status for a cell that is already taken, naming the record that holds it.
void record_taken_cell(CompileState& t, int32_t code, int64_t c);

// Sets `posizione_errore` and gives the last recorded status that position.
void record_position(CompileState& t, int32_t posizione);

}  // namespace compila
