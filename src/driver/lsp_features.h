// What the editor asks of one text that the record table answers: hover on a field,
// completion of keywords and record templates, and the outline of the text by route position.
// Each answer is the protocol's JSON result.
#pragma once

#include <nlohmann/json.hpp>

#include <vector>

#include "driver/lsp_text.h"
#include "inspect/kilometre_references.h"
#include "scenario/record_kinds.h"

namespace compila {

struct TextView {
  const EditorText& text;
  SourceText which;
  // The kilometre references of the scenario as last compiled; none before a compilation.
  const std::vector<KmReference>& references;
};

// A Hover (markdown) for the field at `p`, or null when `p` is on no field of a record.
nlohmann::json hover_at(const TextView& view, EditorPosition p);

// A CompletionList: where a keyword may stand, every record of the text as a snippet with its
// values named, and the two headers; elsewhere nothing.
nlohmann::json completion_at(const TextView& view, EditorPosition p);

// DocumentSymbol[]: stations, signals and slowdowns of a train text, curves of a line text,
// ordered by route position, each named with its kilometric progressive.
nlohmann::json document_symbols(const TextView& view);

// The protocol's Range of 1-based line `line`, byte columns `column` to `end_column` (column 0:
// the whole line).
nlohmann::json range_of(const EditorText& text, int line, int column, int end_column);

}  // namespace compila
