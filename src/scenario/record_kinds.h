// Every record kind of the line and train source texts as data: how the reader recognises
// its keyword field, its values with their widths and the ranges that keep their meaning,
// and the ordering rule its positions follow. The strict reading, `explain` and the format
// reference are all read off this one table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace compila {

enum class SourceText : uint8_t { line, train };

// Where a record kind belongs: the general part or the route part of the line text, or the
// body of the train text.
enum class TextPart : uint8_t { general, route, body };

enum class ValueWidth : uint8_t { int32, int16, uint8, text };

// How the file keeps a value that lies outside the range that keeps its meaning.
enum class Narrowing : uint8_t {
  none,         // kept whole
  low_byte,     // its low 8 bits
  gradient,     // gradient + 100, low 8 bits
  speed_steps,  // in steps of 5 km/h, rounded, low 8 bits
  signed_16,    // its low 16 bits, read back as a signed number
};

enum class OrderRule : uint8_t {
  none,
  ascending,            // each record stands after the one before
  ascending_from_zero,  // as above, and the first stands at 0 m
  disjoint_curves,      // ascending starts, each after the end of the curve before
};

struct ValueSpec {
  std::string_view name;  // as an author reads it: "extension flag"
  std::string_view unit;  // "m", "km/h", "" when the value has none
  ValueWidth width;
  int64_t lowest;  // the values that keep their meaning once stored
  int64_t highest;
  Narrowing narrowing = Narrowing::none;
  bool may_be_empty = false;  // an empty field is usual here and reads as 0
  std::string_view note = "";
  bool on_route = false;  // a place on the route: it must not lie beyond the route's end
};

struct RecordKind {
  std::string_view name;     // "station"
  std::string_view keyword;  // the keyword field as the built-in texts write it
  SourceText text;
  TextPart part;
  // The words the keyword field must contain, anywhere in it (the second may be empty).
  std::string_view word_1;
  std::string_view word_2;
  bool case_sensitive;
  std::span<const ValueSpec> values;
  int position_value;  // index of the value that places the record on the route, or -1
  OrderRule order;
  bool span;  // values 0 and 1 are a start and an end
  bool once;  // a general value: given at most once
  std::string_view meaning;
  std::string_view example;
  // Further spellings offered as suggestions for a misspelt keyword.
  std::span<const std::string_view> spellings = {};
};

// Every record kind, line text first, each part in the order in which the reader tests it.
std::span<const RecordKind> record_kinds();

// True when the keyword field `field` is recognised as a record of `kind`.
bool keyword_matches(const RecordKind& kind, std::string_view field);

// The record kind whose canonical keyword, or whose keyword words, `word` names, letter case
// ignored; nothing when none does.
const RecordKind* find_record_kind(std::string_view word);

// The value that the file holds for `value` written into a field narrowed as `n`.
int64_t stored_value(Narrowing n, int64_t value);

// "32-bit", "16-bit", "8-bit", "text".
std::string_view width_name(ValueWidth width);

// "line text" or "train text".
std::string_view text_name(SourceText text);

}  // namespace compila
