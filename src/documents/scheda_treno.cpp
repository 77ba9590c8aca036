#include "documents/scheda_treno.h"

#include "scenario/text_writer.h"

namespace compila {

// STUB: the real lines replace this.
TestoIncorporato testo_scheda() {
  TestoIncorporato t;
  riempi_testo(t, {});
  return t;
}

void dati_scheda(FileSystem& fs, const FileNames& names) {
  scrivi_testo(fs, names.scheda(), testo_scheda());
}

}  // namespace compila
