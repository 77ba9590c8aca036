// The decoded binary files as JSON.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_text.h"
#include "inspect/dump.h"
#include "inspect/dump_format.h"  // CellProgressives

namespace compila {

// The decoded files as JSON, written record by record. Each route cell carries its metre
// ("position") and its kilometric progressive ("km", "117+800"; null without references);
// "progressives" holds the note on where they come from.
void cells_json(std::ostream& out, const std::vector<CellaPercorso>& cells,
                const CellProgressives& progressive);
// The same for `count` cells given one at a time by cell(c), held nowhere at once.
void cells_json(std::ostream& out, size_t count, const std::function<CellaPercorso(size_t)>& cell,
                const CellProgressives& progressive);
void table_json(std::ostream& out, const DecodedTable& tabella);
void track_json(std::ostream& out, const DecodedTrack& tracciato);

// The same as one string, for small files.
std::string cells_json(const std::vector<CellaPercorso>& cells,
                       const CellProgressives& progressive = {});
std::string table_json(const DecodedTable& tabella);
std::string track_json(const DecodedTrack& tracciato);

}  // namespace compila
