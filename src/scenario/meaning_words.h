// The shape of a record's meaning: a text in both languages, what one value means and where it
// goes, what one record means. The meaning tables of the two texts are written in it.
#pragma once

#include <span>
#include <string_view>

namespace compila {

// One text in both languages.
struct Told {
  std::string_view en;
  std::string_view it;
};

struct ValueMeaning {
  std::string_view name_it;  // the value's name in the texts' own Italian words
  Told meaning;              // one sentence
  Told encoding;             // where the compilation puts it, and how
};

struct RecordMeaning {
  std::string_view keyword;  // the keyword of its record kind
  std::string_view name_it;  // "stazione": the record's name as the texts say it
  Told meaning;
  std::span<const ValueMeaning> values;
};

}  // namespace compila
