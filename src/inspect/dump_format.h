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
std::string nome_tipo_cella(uint8_t tipo);

// What a `tabella` entry holds by its number and content ("station", "caption", "line").
std::string ruolo_voce(int entry, const VoceTabella& v);

// A time of day in seconds as hh:mm:ss ("13:41:00"); a value outside a day as its number.
std::string testo_orario(int32_t seconds);

// A geometry element as text: "empty", "int 1", or the shortest text that reads back as
// the same double.
std::string testo_valore(const TrackValue& v);

// What gives the route cells their kilometric progressives: the references of the table of
// the same scenario, or none (each cell then shows its metre only); `note` says once which
// table, or why there is none.
struct CellProgressives {
  std::optional<std::vector<KmReference>> references;
  std::string note;
};

void testo_percorso(std::ostream& out, const std::vector<CellaPercorso>& cells,
                    const CellProgressives& progressive);
void testo_tabella(std::ostream& out, const DecodedTable& tabella);
void testo_tracciato(std::ostream& out, const DecodedTrack& tracciato);

// The same as one string, for small files.
std::string testo_percorso(const std::vector<CellaPercorso>& cells,
                           const CellProgressives& progressive = {});
std::string testo_tabella(const DecodedTable& tabella);
std::string testo_tracciato(const DecodedTrack& tracciato);

}  // namespace compila
