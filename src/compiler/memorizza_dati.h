// Compiles the two source texts into the route tables: the line text, then the train text.
#pragma once

#include <cstdint>

#include "compiler/route_tables.h"
#include "compiler/source_texts.h"

namespace compila {

// Reads the line text and then the train text. Faults are recorded in `codice_errore` and
// `posizione_errore`; any reading failure becomes status 25. Never throws for a bad text.
void memorizza_dati(RouteTables& t, SourceTexts& sources);

}  // namespace compila
