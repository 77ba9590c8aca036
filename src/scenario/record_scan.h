// The records of one source text as the reader meets them, with every field's bytes and
// place: what the editor tools (outline, hover, formatting) lay over the text. The walk is the
// strict reading's: the record-kind table, the field reader, the same parts and skips.
#pragma once

#include <string_view>
#include <vector>

#include "scenario/field_reader.h"
#include "scenario/record_kinds.h"

namespace compila {

struct ScannedRecord {
  const RecordKind* kind = nullptr;
  Field keyword;
  std::vector<Field> values;  // those the text holds, at most the kind's count
  // Every value is there, on the keyword's line, and the last one ends that line.
  bool whole_line = false;
};

struct TextScan {
  std::vector<ScannedRecord> records;  // in text order
  int generale_line = 0;               // the line of "[generale]"; 0 when there is none
};

TextScan scan_records(std::string_view text, SourceText which);

// The first record kind of `part` of `which` whose keyword words `field` holds, as the reader
// tries them; nothing when none does.
const RecordKind* record_kind_in(SourceText which, TextPart part, std::string_view field);

// The record kinds of `which` whose keyword words `field` holds, in the reader's order.
std::vector<const RecordKind*> kinds_matching(std::string_view field, SourceText which);

// Whether a keyword field is a separator (holds a hyphen) or a header ("[curve]").
bool is_separator_field(std::string_view field);
bool is_header_field(std::string_view field);

}  // namespace compila
