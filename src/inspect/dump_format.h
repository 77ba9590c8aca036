// The readable text of the three binary files: one cell, entry or point per line, written
// record by record, so that a large file is shown without its whole text in memory.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "inspect/dump.h"
#include "inspect/kilometre_references.h"

namespace compila {

// The name of a route cell's kind ("signal", "slowdown start"), or "" for a kind that the
// compiler never writes.
std::string cell_kind_name(uint8_t tipo);

// What a `tabella` entry holds by its number and content ("station", "caption", "line").
std::string entry_role_name(int entry, const VoceTabella& v);

// A time of day in seconds as hh:mm:ss ("13:41:00"); a value outside a day as its number.
std::string time_text(int32_t seconds);

// A geometry element as text: "empty", "int 1", or the shortest text that reads back as
// the same double.
std::string value_text(const TrackValue& v);

// What gives the route cells their kilometric progressives: the references of the table of
// the same scenario, or none (each cell then shows its metre only); `note` says once which
// table, or why there is none.
struct CellProgressives {
  std::optional<std::vector<KmReference>> references;
  std::string note;
};

void cells_text(std::ostream& out, const std::vector<CellaPercorso>& cells,
                const CellProgressives& progressive);
void table_text(std::ostream& out, const DecodedTable& tabella);
void track_text(std::ostream& out, const DecodedTrack& tracciato);

// The same as one string, for small files.
std::string cells_text(const std::vector<CellaPercorso>& cells,
                       const CellProgressives& progressive = {});
std::string table_text(const DecodedTable& tabella);
std::string track_text(const DecodedTrack& tracciato);

}  // namespace compila
