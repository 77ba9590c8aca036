// Feeds arbitrary bytes to the whole compilation: the input is split at the first NUL byte
// into a line text and a train text (no NUL: all of it is the line text, and the train text
// is empty). Whatever the bytes, the compilation must end with a status, never a crash, a
// hang or a sanitizer report; the binary writers then run into a sink that discards.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/memory_source_texts.h"
#include "driver/errore.h"
#include "output/binary_writers.h"
#include "output/memorizza_percorso.h"

namespace {

class DiscardSink : public compila::ByteSink {
 public:
  void write(std::string_view bytes) override { written += bytes.size(); }
  size_t written = 0;
};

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
  }
  if (t.percorso_creato) {
    DiscardSink sink;
    compila::scrivi_tracciato(sink, t);
    compila::scrivi_tabella(sink, t);
    compila::scrivi_percorso(sink, t);
  }
  return 0;
}
