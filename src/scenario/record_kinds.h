// Every record kind of the line and train source texts as data: how the reader recognises
// its keyword field, its values with their widths and the ranges that keep their meaning,
// and the ordering rule its positions follow. The strict reading, `explain` and the format
// reference are all read off this one table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace compila {

struct Message;

enum class SourceText : uint8_t { line, train };

// Where a record kind belongs: the general part or the route part of the line text, or the
// body of the train text.
enum class TextPart : uint8_t { general, route, body };

enum class ValueWidth : uint8_t { int32, int16, uint8, text };

// How the file keeps a value: its encoding into its cell or table field. A value outside
// the range that keeps its meaning is narrowed by it, unless the compilation refuses it.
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
  // The status with which the compilation refuses a value outside [lowest, highest]; 0 when
  // it takes such a value (narrowed as `narrowing` says, or whole).
  int32_t refused_with = 0;
  bool on_route = false;  // a place on the route: it must lie between its start and its end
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

// A keyword field looked at once for every record kind it is tested against: which bytes it
// holds. A kind whose words hold a byte that the field lacks cannot match, and is passed over
// without a search; a long text tests each of its thousands of lines against every kind.
class KeywordField {
 public:
  explicit KeywordField(std::string_view field);
  std::string_view text() const { return field_; }
  // The answer of keyword_matches(kind, text()).
  bool matches(const RecordKind& kind) const;
  // Both words of the kind in the field with letter case ignored, whatever the kind says of
  // letter case.
  bool names_ignoring_case(const RecordKind& kind) const;

  // A set of bytes.
  using Bytes = std::array<uint64_t, 4>;

 private:
  std::string_view field_;
  Bytes lower_{};  // the field's bytes in lower case
};

// The record kind whose canonical keyword, or whose keyword words, `word` names, letter case
// ignored; nothing when none does.
const RecordKind* find_record_kind(std::string_view word);

// The value that the file holds for `value` written into a field narrowed as `n`.
int64_t stored_value(Narrowing n, int64_t value);

// The record kind whose canonical keyword is `keyword` ("pendenza", "sfondo due"); the
// keyword must be one of the table's.
const RecordKind& record_kind(std::string_view keyword);

// True when `value` lies outside the range that keeps the value's meaning.
bool out_of_range(const ValueSpec& spec, int64_t value);

// "from -100 to 155 per mille", "at most 32767".
std::string range_text(const ValueSpec& spec);

// What the compilation does with a value outside its range, in one message for whoever tells
// it: "300 per mille is outside its range (from -100 to 155 per mille): the compilation
// refuses the record with status 25", or "... : it is stored as 44".
Message out_of_range_message(const ValueSpec& spec, int64_t value);

// "32-bit", "16-bit", "8-bit", "text".
std::string_view width_name(ValueWidth width);

}  // namespace compila
