#include "scenario/train_source.h"

#include "scenario/text_writer.h"

namespace compila {

// STUB: the real table replaces this.
TestoIncorporato testo_treno() {
  TestoIncorporato t;
  riempi_testo(t, {"", "[generale]", "[fine]"});
  return t;
}

void dati_treno(FileSystem& fs, const FileNames& names) {
  scrivi_testo(fs, names.treno_txt(), testo_treno());
}

}  // namespace compila
