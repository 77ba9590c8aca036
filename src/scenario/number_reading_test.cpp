/*
 * Runs the number reading over a table of raw fields and compares both the value taken and the
 * full text of what is listed. The record kinds come from the real table, so a changed range,
 * width or value name there shows up here. A second table checks the width limits alone, with
 * values at the edge of a width and just past it.
 */
#include "scenario/number_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace compila {
namespace {

// One raw field for value `value` of the kind `keyword`. An empty `taken` means that the value
// does not fit its field, which differs from a taken 0.
struct NumberCase {
  const char* keyword;
  size_t value;  // from 0
  std::string raw;
  std::optional<int64_t> taken;
  const char* told;  // "" when nothing is told
};

TEST(NumberReading, TakesEachValueAsTheReaderDoesAndTellsItsFaultOnce) {
  const std::vector<NumberCase> cases = {
      {"sabbia", 0, "12", 12, ""},
      {"sabbia", 0, "", 0,
       "1:5-6 [empty-value] sand value 1, value | the value is empty: the reader takes 0"},
      {"indicatori_vmax", 5, "", 0, ""},  // a board's second values may be empty
      {"velocita", 1, "5.7", 5,
       "1:5-8 [number-format] speed limit value 2, speed | `5.7` is not a whole number: the "
       "reader takes 5"},
      {"sabbia", 0, "molta", 0,
       "1:5-10 [number-format] sand value 1, value | `molta` is not a number: the reader takes 0"},
      {"sabbia", 0, "\t7", 0,
       "1:5-7 [number-format] sand value 1, value | `\\t7` is not a number: the reader takes 0"},
      {"sabbia", 0, "7\t", 7,
       "1:5-7 [tab] sand value 1, value | a tab follows 7: the reader takes 7 all the same; "
       "write a blank"},
      {"sabbia", 0, "7\x0c", 7,
       "1:5-7 [control-byte] sand value 1, value | a control byte follows 7: the reader takes 7 "
       "all the same"},
      {"aderenza", 1, "300", 300,
       "1:5-8 [narrowed-value] adhesion value 2, adhesion | 300 does not fit the file (from 0 to "
       "255): it is stored as 44"},
      // Refused by the compilation, which tells it.
      {"velocita", 1, "-145", -145, ""},
      {"pendenza", 1, "600", 600, ""},
      // Beyond its field: the compilation stops, and nothing is taken.
      {"sabbia", 0, "40000", std::nullopt, ""},
      {"stazione", 1, "256", std::nullopt, ""},
      {"pendenza", 0, "99999999999999999999", std::nullopt, ""},
  };
  for (const NumberCase& c : cases) {
    std::vector<Diagnostic> out;
    size_t not_listed = 0;
    size_t not_listed_errors = 0;
    // The listing writes into `out` and the two counters, so they are made anew for each case and
    // no message carries over to the next.
    StrictListing listing(SourceText::train, out, not_listed, not_listed_errors);
    const Field f{c.raw, 1, 5, 5 + static_cast<int>(c.raw.size()), false};
    const RecordKind& kind = *find_record_kind(c.keyword);
    EXPECT_EQ(read_number_value(kind, c.value, f, listing), c.taken) << c.keyword << " " << c.raw;
    std::string told;
    // The messages are joined with nothing between them, so a fault told twice makes the
    // comparison fail.
    for (const Diagnostic& d : out) {
      told += std::to_string(d.where.line) + ":" + std::to_string(d.where.column) + "-" +
              std::to_string(d.where.end_column) + " [" + d.code + "] " + d.field + " | " +
              d.message.text();
    }
    EXPECT_EQ(told, c.told) << c.keyword << " " << c.raw;
  }
}

// `fits` is the expected answer for `value` in a field of `width`; the values are 64-bit so that
// they can lie outside the 32-bit range.
struct FitCase {
  ValueWidth width;
  int64_t value;
  bool fits;
};

TEST(NumberReading, AValueFitsItsFieldsWidth) {
  const std::vector<FitCase> cases = {
      {ValueWidth::int32, 2147483647, true},  {ValueWidth::int32, 2147483648, false},
      {ValueWidth::int32, -2147483648, true}, {ValueWidth::int32, -2147483649, false},
      {ValueWidth::int16, 32767, true},       {ValueWidth::int16, -32769, false},
      {ValueWidth::uint8, 255, true},         {ValueWidth::uint8, -1, false},
      {ValueWidth::text, 99999999999, true},
  };
  for (const FitCase& c : cases) EXPECT_EQ(fits(c.width, c.value), c.fits) << c.value;
}

}  // namespace
}  // namespace compila
