/*
 * Joins the two tables of words into one, answers lookups by keyword and value index, and builds
 * the labels that diagnostics show. The label functions ask for the current language at each call,
 * so their results must not be kept across a change of language. Where no Italian words are found
 * they fall back to the English names of the record-kind table.
 */
#include "scenario/record_meanings.h"

#include <vector>

#include "base/messages.h"
#include "scenario/line_text_meanings.h"
#include "scenario/train_text_meanings.h"

namespace compila {

std::string_view told(const Told& t) {
  return current_language() == Language::italian ? t.it : t.en;
}

std::span<const RecordMeaning> record_meanings() {
  // The line text's records come first in the record-kind table, then the train text's.
  static const std::vector<RecordMeaning> all = [] {
    std::vector<RecordMeaning> out(line_text_meanings().begin(), line_text_meanings().end());
    out.insert(out.end(), train_text_meanings().begin(), train_text_meanings().end());
    return out;
  }();
  // Built on the first call and not changed after, so the pointers that the lookups return stay
  // valid.
  return all;
}

const RecordMeaning* record_meaning(std::string_view keyword) {
  for (const RecordMeaning& m : record_meanings()) {
    if (m.keyword == keyword) return &m;
  }
  return nullptr;
}

const ValueMeaning* value_meaning(std::string_view keyword, size_t index) {
  const RecordMeaning* m = record_meaning(keyword);
  if (m == nullptr || index >= m->values.size()) return nullptr;
  return &m->values[index];
}

std::string record_label(const RecordKind& kind) {
  const RecordMeaning* m = record_meaning(kind.keyword);
  if (current_language() == Language::italian && m != nullptr) return std::string(m->name_it);
  return std::string(kind.name);
}

std::string value_label(const RecordKind& kind, size_t index) {
  const ValueMeaning* v = value_meaning(kind.keyword, index);
  if (current_language() == Language::italian && v != nullptr) return std::string(v->name_it);
  // An index past the last value gives an empty label instead of a read outside the span.
  return index < kind.values.size() ? std::string(kind.values[index].name) : std::string();
}

std::string field_name(const RecordKind& kind, size_t index) {
  std::string name = trf("{1} value {2}", record_label(kind), index + 1);
  if (index >= kind.values.size()) return name;
  // The English table name decides this in both languages, so index 3 named "value 4" gets no
  // Italian label either.
  const std::string_view own = kind.values[index].name;
  // "value 4" only repeats the place.
  if (own.empty() || own == "value " + std::to_string(index + 1)) return name;
  name += ", ";
  name += value_label(kind, index);
  return name;
}

}  // namespace compila
