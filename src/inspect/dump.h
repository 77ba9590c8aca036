// Reads the simulator's three binary files back into tables, so that an author can see
// what a compile produced. A file that is not of its kind is refused, never half read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/route_tables.h"

namespace compila {

// A file that does not have the layout of its kind; the message says where it breaks.
class DumpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FileBinario { percorso, tabella, tracciato };

// The kind that a file name's ending names: "_linea.dat", ".sim", ".dat".
std::optional<FileBinario> tipo_file_binario(const std::string& path);

// One geometry element as stored: its tag and, for a number, its value.
struct ValoreTracciato {
  TipoValore tipo = TipoValore::vuoto;
  int16_t intero = 0;
  double reale = 0.0;
};

// The two halves of the geometry file: every x value, then every y value.
struct TracciatoLetto {
  std::vector<ValoreTracciato> x;
  std::vector<ValoreTracciato> y;
};

using TabellaLetta = std::array<VoceTabella, kVociTabella>;

std::vector<CellaPercorso> leggi_percorso(std::string_view bytes);  // ".dat"
TabellaLetta leggi_tabella(std::string_view bytes);                 // ".sim"
TracciatoLetto leggi_tracciato(std::string_view bytes);             // "_linea.dat"

}  // namespace compila
