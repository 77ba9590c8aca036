// The one entry of the compilation: the two source texts in, the compiled scenario and every
// diagnostic out. The built-in run, the commands and recover all compile through it; only the
// options differ.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile_state.h"
#include "compiler/record_outcome.h"
#include "compiler/route_tables.h"
#include "compiler/source_texts.h"
#include "scenario/diagnostic.h"

namespace compila {

struct CompileOptions {
  std::string line_name;   // Windows-1252, as the files' records and the identity codes hold it
  std::string train_name;  // likewise
  bool geometry = true;    // build the plan-view geometry (and so the "_linea.dat" file)
  // ReadingMode::every_fault lists every independent fault of both texts; the scenario, the
  // status and what is written stay those of the specified compilation.
  ReadingMode reading = ReadingMode::specified;
};

// How the run stopped when a reserved field was already taken: " Errore n. 1250".
struct ErrorStop {
  std::string number;
  std::string message;
};

struct Compilation {
  // The compiled tables: finished and stamped unless a status was recorded before the cells
  // existed, or the run stopped. `codice_errore` is the specified compilation's status.
  RouteTables scenario;
  // The statuses of the specified compilation as recorded, in the order recorded; the error
  // stop, when there is one, last.
  std::vector<RecordedStatus> statuses;
  // The statuses, or with ReadingMode::every_fault every fault, in text order; the error
  // stop, when there is one, last.
  std::vector<Diagnostic> diagnostics;
  // The record that placed the object of each cell, as the specified compilation read it.
  std::vector<CellOrigin> origins;
  std::optional<ErrorStop> error_stop;
};

// Compiles `texts`: clears the tables, reads both texts, finishes the cells, stamps the
// identity codes and checks that every name fits its record (NameTooLong otherwise). Nothing
// is written.
Compilation compile(SourceTexts& texts, const CompileOptions& options);

// The steps of compile() on tables the caller keeps: clear, read, finish, stamp, check the
// names. Throws ErroreStop when a reserved field is already taken. The statuses stay in the
// compilation's own state: whoever needs them calls compile().
void compila_scenario(RouteTables& t, int32_t j, SourceTexts& sources);

// The same steps on the compilation's own state, for the compiler and its tests.
void compila_scenario(CompileState& t, int32_t j, SourceTexts& sources);

}  // namespace compila
