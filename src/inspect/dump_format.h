// The readable text of the three binary files: one cell, entry or point per line.
#pragma once

#include <string>
#include <vector>

#include "inspect/dump.h"

namespace compila {

// The name of a route cell's kind ("signal", "slowdown start"), or "" for a kind that the
// compiler never writes.
std::string nome_tipo_cella(uint8_t tipo);

// What a `tabella` entry holds by its number and content ("station", "caption", "line").
std::string ruolo_voce(int entry, const VoceTabella& v);

// A geometry element as text: "empty", "int 1", or the shortest text that reads back as
// the same double.
std::string testo_valore(const ValoreTracciato& v);

std::string testo_percorso(const std::vector<CellaPercorso>& cells);
std::string testo_tabella(const TabellaLetta& tabella);
std::string testo_tracciato(const TracciatoLetto& tracciato);

}  // namespace compila
