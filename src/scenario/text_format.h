// The canonical layout of the source texts, as `compila_scenario fmt` and the editor's
// formatting write it: each record on its line with its canonical keyword, and the values of
// neighbouring records of one kind in aligned columns. Only the blanks between fields and the
// spelling of keywords change, never a field the reader takes, so the text compiles to the
// same bytes; a line that is not one whole record (a header, a comment, a record that runs
// over two lines or carries a field the reader would take otherwise) is left as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scenario/record_kinds.h"

namespace compila {

// The one spelling of a keyword field of `kind`: the kind's keyword, with the side and class
// of a curve ("curvas4", "curvad2") and the code count of the signal repetition carried
// over; nothing when the field lacks what the reader needs (a curve without a class).
std::optional<std::string> canonical_keyword(const RecordKind& kind, std::string_view field);

// The text in the canonical layout; its line ends stay those of `text`.
std::string format_text(std::string_view text, SourceText which);

}  // namespace compila
