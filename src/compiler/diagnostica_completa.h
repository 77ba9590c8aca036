// Every independent fault of the two source texts in one run. The specified compilation
// stops reading a text at its first status; this second, diagnostic-only reading works on
// tables of its own, lists each fault, passes over the faulty record and reads on, as a
// compiler recovers after an error. It never changes what the specified compilation
// recorded or what is written.
#pragma once

#include <vector>

#include "compiler/route_tables.h"
#include "compiler/source_texts.h"

namespace compila {

// The faults of both texts in text order (the line text, then the train text, each by
// line), followed by those that `compilate` recorded after the texts (the finishing pass,
// the stamps). `compilate` is the specified compilation, done; `sources` gives the same
// texts again and is only read, never deleted from. Never throws: when the texts cannot be
// read again, the list is the one `compilate` holds.
std::vector<Diagnostica> diagnostica_completa(const RouteTables& compilate, SourceTexts& sources);

}  // namespace compila
