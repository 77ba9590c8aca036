// Compiles the two source texts into the route tables: the line text, then the train text.
#pragma once

#include <vector>

#include "compiler/compile_state.h"
#include "compiler/record_outcome.h"
#include "compiler/source_texts.h"

namespace compila {

// Reads the line text and then the train text. Faults are recorded in `codice_errore` and
// `posizione_errore`; any reading failure becomes status 25. Never throws for a bad text.
void memorizza_dati(CompileState& t, SourceTexts& sources);

// The same, read as `reading` says: ReadingMode::every_fault lists every fault and reads on.
void compile_sources(CompileState& t, SourceTexts& sources, ReadingMode reading);

// A status about a cell already taken says which record holds the cell ("by the signal at
// T.txt:12"), with the names that `sources` gives the texts.
void name_occupants(std::vector<RecordedStatus>& diagnostics, const SourceTexts& sources);

}  // namespace compila
