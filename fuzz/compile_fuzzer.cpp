// Feeds arbitrary bytes to the whole compilation: the input is split at the first NUL byte
// into a line text and a train text (no NUL: all of it is the line text, and the train text
// is empty). Whatever the bytes, the compilation must end with a status, never a crash, a
// hang or a sanitizer report; the binary writers then run into a sink that counts the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/errore.h"
#include "base/statuses.h"
#include "compiler/memory_source_texts.h"
#include "output/binary_writers.h"
#include "output/memorizza_percorso.h"

namespace {

class CountingSink : public compila::ByteSink {
 public:
  void write(std::string_view bytes) override { written += bytes.size(); }
  size_t written = 0;
};

// A broken promise of the compiler is a finding like a crash: report it and abort, so that
// libFuzzer keeps the input.
void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "compile_fuzzer: %s\n", what);
  std::abort();
}

// Every status the compilation records has a description; a number without one is a fault.
bool known_status(int32_t code) {
  return code == 0 || !compila::descrizione_stato(code).empty();
}

size_t geometry_bytes(const compila::RouteTables& t) {
  size_t bytes = 0;
  for (const compila::PuntoTracciato& p : t.tracciato) {
    switch (p.tipo) {
      case compila::TipoValore::vuoto:
        bytes += 2;
        break;
      case compila::TipoValore::intero:
        bytes += 4;
        break;
      case compila::TipoValore::reale:
        bytes += 10;
        break;
    }
  }
  return 2 * bytes;  // x values, then y values
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  std::string linea(input.substr(0, split));
  std::string treno(split == std::string_view::npos ? std::string_view{} : input.substr(split + 1));

  compila::RouteTables t;
  t.nome_linea = "Torvellanza_Marsega";
  t.nome_treno = "KT 730";
  compila::MemorySourceTexts sources(linea, treno);
  try {
    compila::compila_scenario(t, 1, sources);
  } catch (const compila::ErroreStop&) {
    return 0;  // a taken reserved field stops the run before anything is written
  } catch (const compila::NomeTroppoLungo&) {
    return 0;  // refused by the compile pass before anything is written
  }
  require(known_status(t.codice_errore), "unknown status recorded");
  require(!sources.presente(compila::Testo::linea), "the line text was not deleted");
  if (!t.percorso_creato) return 0;
  require(t.percorso.size() == static_cast<size_t>(t.numero_celle) + 1,
          "route cells do not match numero_celle");
  require(!t.tracciato_creato || t.tracciato.size() == static_cast<size_t>(t.lunghezza_estesa) + 1,
          "geometry points do not match lunghezza_estesa");

  CountingSink geometry;
  compila::scrivi_tracciato(geometry, t);
  require(geometry.written == geometry_bytes(t), "geometry file size does not match its tags");
  CountingSink table;
  compila::scrivi_tabella(table, t);
  require(table.written >= compila::kByteVoceSenzaNome * compila::kVociTabella,
          "table file too short");
  CountingSink cells;
  compila::scrivi_percorso(cells, t);
  require(cells.written == compila::kByteCella * t.percorso.size(),
          "cell file size is not 15 bytes a cell");
  return 0;
}
