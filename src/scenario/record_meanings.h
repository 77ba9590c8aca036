// What every record of the two source texts and every one of its values means, in English
// and in Italian, and where the compilation puts it: the words that `explain`, the format
// references (docs/format.md, docs/format.it.md) and the field names of the diagnostics use.
// The table is keyed by the record keyword of the record-kind table and by value index; it
// says only what the format tells, and where a value is only carried into a field it says so.
// The words of the line text's records are in line_text_meanings, the train text's in
// train_text_meanings; this unit joins them and finds a record's or a value's words.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "scenario/meaning_words.h"
#include "scenario/record_kinds.h"

namespace compila {

// The words of `t` in the current language.
std::string_view told(const Told& t);

// Every record meaning, in the order of the record-kind table.
std::span<const RecordMeaning> record_meanings();

// The meaning of the record kind whose keyword is `keyword`; nothing for another word.
const RecordMeaning* record_meaning(std::string_view keyword);

// The meaning of value `index` (from 0) of the record kind with keyword `keyword`.
const ValueMeaning* value_meaning(std::string_view keyword, size_t index);

// The name of a record kind in the current language: "station" or "stazione".
std::string record_label(const RecordKind& kind);

// The name of value `index` (from 0) of `kind` in the current language: "extension flag" or
// "estensione".
std::string value_label(const RecordKind& kind, size_t index);

// The name of value `index` (from 0) in diagnostics: "station value 6, extension flag"; a
// value named only by its place is "station value 4".
std::string field_name(const RecordKind& kind, size_t index);

}  // namespace compila
