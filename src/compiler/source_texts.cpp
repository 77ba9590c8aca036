/*
 * Serves the two source texts from files, with path() choosing between them.
 */
#include "compiler/source_texts.h"

namespace compila {

FileSourceTexts::FileSourceTexts(FileSystem& fs, std::string linea, std::string treno,
                                 bool delete_after_reading)
    : fs_(fs), linea_(std::move(linea)), treno_(std::move(treno)), delete_(delete_after_reading) {}

std::optional<std::string> FileSourceTexts::leggi(Testo quale) {
  // A missing file gives no value, which keeps it distinct from an empty text.
  if (!fs_.exists(path(quale))) return std::nullopt;
  return fs_.read(path(quale));
}

void FileSourceTexts::elimina(Testo quale) {
  // Without the flag, the file stays untouched.
  if (delete_) fs_.remove(path(quale));
}

std::string FileSourceTexts::nome(Testo quale) const {
  return path(quale);
}

}  // namespace compila
