// Compiles the two source texts into the route tables: the line text, then the train text.
#pragma once

#include <cstdint>

#include "compiler/route_tables.h"
#include "compiler/source_texts.h"

namespace compila {

// Reads the line text and then the train text. Faults are recorded in `codice_errore` and
// `posizione_errore`; any reading failure becomes status 25. Never throws for a bad text.
void memorizza_dati(RouteTables& t, SourceTexts& sources);

// The line half. Returns true when the train half is to follow; `contatore_didascalie`
// ends as the number of the next free caption entry. Throws ReadError or CompileFailure.
bool memorizza_linea(RouteTables& t, SourceTexts& sources, int32_t& contatore_didascalie);

// The train half. Throws ReadError or CompileFailure.
void memorizza_treno(RouteTables& t, SourceTexts& sources, int32_t contatore_didascalie);

}  // namespace compila
