#include "documents/note.h"

#include "scenario/text_writer.h"

namespace compila {

// STUB: the real lines replace this.
TestoIncorporato testo_note() {
  TestoIncorporato t;
  riempi_testo(t, {});
  return t;
}

void dati_note(FileSystem& fs, const FileNames& names) {
  scrivi_testo(fs, names.note(), testo_note());
}

}  // namespace compila
