// The one place where the editor's server reads the compiler's diagnostics: the statuses of
// the compilation and the warnings of the strict reading become one list of editor
// diagnostics, each on the text it belongs to, with its code, its related place and the fix it
// carries. Everything else in the server sees only EditorDiagnostic.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/text_compilation.h"
#include "scenario/record_kinds.h"

namespace compila {

enum class EditorSeverity { error = 1, warning = 2, information = 3 };

// A place in one text: its line, and the byte columns from `column` up to `end_column` (both
// 1-based; `end_column` just past the last byte). Column 0 stands for the whole line.
struct TextPlace {
  SourceText text = SourceText::line;
  int line = 1;
  int column = 0;
  int end_column = 0;
};

// An edit that mends the fault: `replacement` (Windows-1252 bytes) over `place`.
struct EditorFix {
  std::string title;
  TextPlace place;
  std::string replacement;
};

struct EditorDiagnostic {
  TextPlace place;
  EditorSeverity severity = EditorSeverity::error;
  std::string code;  // "6" for a status, "unknown-keyword" for a warning
  std::string message;
  std::optional<TextPlace> related;  // the record it conflicts with
  std::string related_message;
  std::optional<EditorFix> fix;
};

// Both texts' diagnostics, the line text's first, each text in text order.
std::vector<EditorDiagnostic> editor_diagnostics(const PairCompilation& c, const TextPair& texts);

}  // namespace compila
