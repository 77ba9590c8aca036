// The two scenario names as an author gives them: checked so that they can never steer
// where a file goes, and turned into the single-byte (Windows-1252) text that the binary
// files and the identity codes hold. Paths keep the UTF-8 form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_encoding.h"  // the names' Windows-1252 form

namespace compila {

// Why `name` cannot name a scenario, or nothing when it can. Refused: an empty name, "."
// and "..", a path separator, a control character, a character that Windows forbids in a
// file name, a blank or full stop at the end, text that is not UTF-8, and a character
// that Windows-1252 cannot represent.
std::optional<std::string> scenario_name_refusal(std::string_view name);

// The line name that a line text's file name implies ("X_linea.txt" gives "X").
std::optional<std::string> line_name_from_file(const std::string& path);

// The train name that a train text's file name implies for line name `linea`
// ("X_T-.txt" gives "T" when X is `linea`).
std::optional<std::string> train_name_from_file(const std::string& path, const std::string& linea);

}  // namespace compila
