// What makes a file no source text of the kind it is given as, seen before any field is read:
// a byte-order mark, a binary file, separators other than commas, or a text of the other kind.
// The command line refuses such a file with one short message instead of a diagnostic per
// line.
#pragma once

#include <optional>
#include <string_view>

#include "scenario/record_kinds.h"

namespace compila {

enum class TextRefusal : uint8_t {
  byte_order_mark,  // starts with the UTF-8 byte-order mark
  utf16,            // starts with a UTF-16 byte-order mark
  binary,           // holds NUL bytes
  separators,       // its records separate their values with something else than commas
  other_kind,       // its records are those of the other text
};

struct RefusedText {
  TextRefusal why;
  // For `separators`: the character that stands where the commas belong (";", "\t", "|").
  char separator = 0;
};

// Why `bytes`, given as a text of kind `given_as`, is no such text; nothing when it may be
// read as one (its faults, if any, are then the strict reading's).
std::optional<RefusedText> refused_text(std::string_view bytes, SourceText given_as);

// The kind of text whose records `bytes` holds: nothing when it holds too few to tell.
std::optional<SourceText> text_kind(std::string_view bytes);

}  // namespace compila
