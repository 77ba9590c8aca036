// What every command that reads an author's two texts checks before it reads a field: both
// files are there (a missing one with the name the author likely meant), and each is a source
// text of the kind it is given as. Each refusal is one short message, never a diagnostic per
// line of a file that was not meant.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace compila {

// Refuses a text that is not there: "cannot read '<path>': no such file", and, when a file
// of a near name is there (the train text's trailing `-`, a missing `.txt`), "did you mean".
void require_text(const FileSystem& fs, const std::string& path);

// Refuses texts that are no source texts of their kind: a byte-order mark, UTF-16, a binary
// file (a compiled file by its name), separators other than commas, or a text of the other
// kind (both of them: the swap is suggested).
void refuse_unreadable_texts(const FileSystem& fs, const std::string& linea_txt,
                             const std::string& treno_txt);

}  // namespace compila
