#include "documents/note.h"

#include "scenario/text_writer.h"

namespace compila {

// This scenario has no notes: the list is the end marker alone, so the file is empty.
TestoIncorporato testo_note() {
  TestoIncorporato t;
  riempi_testo(t, {});
  return t;
}

void dati_note(FileSystem& fs, const FileNames& names) {
  scrivi_testo(fs, names.note(), testo_note());
}

}  // namespace compila
