#include "scenario/record_scan.h"

#include "scenario/field_reader.h"

namespace compila {

namespace {

const RecordKind* match(SourceText text, TextPart part, std::string_view field) {
  const KeywordField keyword(field);
  for (const RecordKind& kind : record_kinds()) {
    if (kind.text == text && kind.part == part && keyword.matches(kind)) return &kind;
  }
  return nullptr;
}

}  // namespace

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
  FieldCursor cursor(text);
  while (!cursor.at_end()) {
    const RawField f = cursor.text();
    if (contiene(f.raw, "[generale]")) {
      scan.generale_line = f.line;
      break;
    }
  }
  if (scan.generale_line == 0) return scan;
  TextPart part = which == SourceText::line ? TextPart::general : TextPart::body;
  while (!cursor.at_end()) {
    const RawField f = cursor.text();
    if (f.raw.empty() || is_separator_field(f.raw)) continue;
    const RecordKind* kind = match(which, part, f.raw);
    if (kind == nullptr) {
      if (part == TextPart::general && is_header_field(f.raw)) {
        part = TextPart::route;
      } else if (!is_header_field(f.raw)) {
        cursor.skip_line();
      }
      continue;
    }
    ScannedRecord record{kind, f, {}, false};
    bool ended = f.ends_line;
    for (const ValueSpec& spec : kind->values) {
      if (ended || cursor.at_end()) break;
      record.values.push_back(spec.width == ValueWidth::text ? cursor.text() : cursor.number());
      ended = record.values.back().ends_line;
    }
    record.whole_line = !record.values.empty() && record.values.size() == kind->values.size() &&
                        ended && record.values.back().line == f.line;
    if (!ended) cursor.skip_line();
    scan.records.push_back(std::move(record));
  }
  return scan;
}

}  // namespace compila
