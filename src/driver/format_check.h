// Formatting that keeps every compiled byte: the canonical layout of a text is taken only
// when the text and its partner compile without a status, and when the formatted text
// compiles to the same three files, byte for byte, as the text did before.
#pragma once

#include <string>

#include "scenario/record_kinds.h"

namespace compila {

struct FormatResult {
  bool refused = false;
  std::string text;    // the formatted text (the text itself when nothing changes)
  std::string reason;  // why it was refused
};

// `text` is of kind `which`, compiled with `partner` (the other text); the paths name them in
// the reason of a refusal and give the scenario's names.
FormatResult verified_format(const std::string& text, SourceText which, const std::string& path,
                             const std::string& partner, const std::string& partner_path);

}  // namespace compila
