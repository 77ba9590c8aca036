#include "scenario/line_source.h"

#include "scenario/text_writer.h"

namespace compila {

// STUB: the real table replaces this.
TestoIncorporato testo_linea() {
  TestoIncorporato t;
  riempi_testo(t, {"[generale]", "lunghezza percorso,    310000", "[curve]", "[fine]"});
  return t;
}

void dati_linea(FileSystem& fs, const FileNames& names) {
  scrivi_testo(fs, names.linea_txt(), testo_linea());
}

}  // namespace compila
