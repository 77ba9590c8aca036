/*
 * Walks a source text field by field and collects the records it recognises, incomplete ones
 * included. Nothing counts before the field that holds "[generale]"; after it, line text moves
 * from the general to the route part at the next header field, while train text stays in its one
 * part. A keyword is tested against the table in order, so that order decides which kind wins when
 * a field fits several.
 */
#include "scenario/record_scan.h"

#include "scenario/field_reader.h"

namespace compila {

const RecordKind* record_kind_in(SourceText text, TextPart part, std::string_view field) {
  const KeywordField keyword(field);
  for (const RecordKind& kind : record_kinds()) {
    if (kind.text == text && kind.part == part && keyword.matches(kind)) return &kind;
  }
  return nullptr;
}

bool is_separator_field(std::string_view field) {
  return field.find('-') != std::string_view::npos;
}

bool is_header_field(std::string_view field) {
  return field.find('[') != std::string_view::npos && field.find(']') != std::string_view::npos;
}

std::vector<const RecordKind*> kinds_matching(std::string_view field, SourceText which) {
  std::vector<const RecordKind*> out;
  const KeywordField keyword(field);
  for (const RecordKind& kind : record_kinds()) {
    if (kind.text == which && keyword.matches(kind)) out.push_back(&kind);
  }
  return out;
}

TextScan scan_records(std::string_view text, SourceText which) {
  TextScan scan;
  FieldReader reader = FieldReader::over(text);
  while (!reader.at_end()) {
    const Field f = reader.next(FieldShape::text);
    if (contains(f.raw, "[generale]")) {
      scan.generale_line = f.line;
      break;
    }
  }
  if (scan.generale_line == 0) return scan;
  TextPart part = which == SourceText::line ? TextPart::general : TextPart::body;
  while (!reader.at_end()) {
    const Field f = reader.next(FieldShape::text);
    // A hyphen anywhere in the field is enough to pass it over, even beside a keyword; the fields
    // after it on the line are still read.
    if (f.raw.empty() || is_separator_field(f.raw)) continue;
    const RecordKind* kind = record_kind_in(which, part, f.raw);
    if (kind == nullptr) {
      if (part == TextPart::general && is_header_field(f.raw)) {
        part = TextPart::route;
      } else if (!is_header_field(f.raw)) {
        // Otherwise the values after an unknown word would be tried as keywords themselves.
        reader.skip_rest_of_line();
      }
      continue;
    }
    ScannedRecord record{kind, f, {}, false};
    bool ended = f.ends_line;
    for (const ValueSpec& spec : kind->values) {
      // A field that ends the line ends the record, so a short record does not swallow the next
      // line's keyword.
      if (ended || reader.at_end()) break;
      record.values.push_back(
          reader.next(spec.width == ValueWidth::text ? FieldShape::text : FieldShape::number));
      ended = record.values.back().ends_line;
    }
    record.whole_line = !record.values.empty() && record.values.size() == kind->values.size() &&
                        ended && record.values.back().line == f.line;
    // Surplus fields after the last value must not be taken for keywords.
    if (!ended) reader.skip_rest_of_line();
    scan.records.push_back(std::move(record));
  }
  return scan;
}

}  // namespace compila
