#include "documents/rallentamenti.h"

#include "scenario/text_writer.h"

namespace compila {

// STUB: the real lines replace this.
TestoIncorporato testo_rallentamenti() {
  TestoIncorporato t;
  riempi_testo(t, {});
  return t;
}

void dati_rallentamenti(FileSystem& fs, const FileNames& names) {
  scrivi_testo(fs, names.rallentamenti(), testo_rallentamenti());
}

}  // namespace compila
