/*
 * Serves the compiler's two source texts from files: the role picks one path for reading, deleting
 * and naming alike, and the flag given at construction decides whether a deletion request does
 * anything.
 */
#include "compiler/source_texts.h"

namespace compila {

FileSourceTexts::FileSourceTexts(FileSystem& fs, std::string linea, std::string treno,
                                 bool delete_after_reading)
    : fs_(fs), linea_(std::move(linea)), treno_(std::move(treno)), delete_(delete_after_reading) {}

std::optional<std::string> FileSourceTexts::read_file(TextRole which) {
  if (!fs_.exists(path(which))) return std::nullopt;
  return fs_.read(path(which));
}

void FileSourceTexts::remove_text(TextRole which) {
  if (delete_) fs_.remove(path(which));
}

std::string FileSourceTexts::nome(TextRole which) const {
  return path(which);
}

}  // namespace compila
