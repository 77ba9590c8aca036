#include "documents/note.h"

#include "scenario/text_writer.h"

namespace compila {

// This scenario has no notes: the list is the end marker alone, so the file is empty.
BuiltInText notes_text() {
  BuiltInText t;
  fill_text(t, {});
  return t;
}

void dati_note(FileSystem& fs, const FileNames& names) {
  write_built_in_text(fs, names.note(), notes_text());
}

}  // namespace compila
