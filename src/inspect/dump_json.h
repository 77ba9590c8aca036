// JSON text for the decoded binary files and for anything else that reports as JSON.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inspect/dump.h"

namespace compila {

// `utf8` as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD, so
// the result is always valid JSON.
std::string json_testo(std::string_view utf8);

// A double as a JSON number; null for a value JSON cannot hold (infinities, NaN).
std::string json_reale(double v);

std::string json_percorso(const std::vector<CellaPercorso>& cells);
std::string json_tabella(const TabellaLetta& tabella);
std::string json_tracciato(const TracciatoLetto& tracciato);

}  // namespace compila
