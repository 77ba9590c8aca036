// The texts that compile together: a line text X_linea.txt and the train texts X_T-.txt in
// the same folder. The editor's server and `fmt` compile a text with its partner, so that a
// fault that only shows with both (a station beyond the line's end) is found and told on the
// file it belongs to.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "scenario/record_kinds.h"

namespace compila {

// Which text a file name says it holds: "..._linea.txt" a line text, "...-.txt" a train text.
std::optional<SourceText> text_named(const std::string& path);

// The name of a file after its folder (the folder part is platform's folder_of).
std::string name_of(const std::string& path);

// For a line text, the train texts of the same line beside it, sorted; for a train text, the
// line text whose name its own begins with (the longest such, when several do), or none.
std::vector<std::string> partners_of(const FileSystem& fs, const std::string& path);

// What a text is compiled with when no partner lies beside it: for a line text a train text
// without records, for a train text the built-in line text.
std::string stand_in_partner(SourceText which);

}  // namespace compila
