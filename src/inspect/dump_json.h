// JSON text for the decoded binary files and for anything else that reports as JSON.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "inspect/dump.h"
#include "inspect/dump_format.h"

namespace compila {

// `utf8` as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD, so
// the result is always valid JSON.
std::string json_testo(std::string_view utf8);

// A double as a JSON number; null for a value JSON cannot hold (infinities, NaN).
std::string json_reale(double v);

// The decoded files as JSON, written record by record. Each route cell carries its metre
// ("position") and its kilometric progressive ("km", "117+800"; null without references);
// "progressives" holds the note on where they come from.
void json_percorso(std::ostream& out, const std::vector<CellaPercorso>& cells,
                   const CellProgressives& progressive);
void json_tabella(std::ostream& out, const TabellaLetta& tabella);
void json_tracciato(std::ostream& out, const TracciatoLetto& tracciato);

// The same as one string, for small files.
std::string json_percorso(const std::vector<CellaPercorso>& cells,
                          const CellProgressives& progressive = {});
std::string json_tabella(const TabellaLetta& tabella);
std::string json_tracciato(const TracciatoLetto& tracciato);

}  // namespace compila
