/*
 * Feeds short texts through a real `FieldReader` and compares the whole diagnostic, positions and
 * notes included, with the expected wording. The short and extra cases repeat by hand the reading
 * that comes before a telling function, then check that the reader has reached the end of the
 * text. The clean cases skip the reader and build their fields directly.
 */
#include "scenario/value_count.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

// The diagnostics kept, "line:column-end [field] message", notes indented.
std::string told(const std::vector<Diagnostic>& out) {
  // The end column is one past the last character: the `7` at column 19 prints as `19-20`.
  std::string s;
  for (const Diagnostic& d : out) {
    s += std::to_string(d.where.line) + ":" + std::to_string(d.where.column) + "-" +
         std::to_string(d.where.end_column) + " [" + d.field + "] " + d.message.text() + "\n";
    for (const RelatedLocation& r : d.related) {
      s += "  " + std::to_string(r.where.line) + ":" + std::to_string(r.where.column) + "-" +
           std::to_string(r.where.end_column) + " " + r.message.text() + "\n";
    }
  }
  return s;
}

struct ShortCase {
  const char* text;  // a record whose values stop on its keyword's line
  const char* told;
  bool at_end;  // the reader has passed over everything after what it took
};

// Reads the record of `c.text` as the strict reading does, up to where it falls short.
TEST(ValueCount, AShortRecordTellsWhatItTakesAndWhatIsLost) {
  // The cases differ in what follows the short line: stray values, another record, nothing at all,
  // an empty line, and a text that ends before the record is full. The wording after the first
  // clause depends on which it is.
  const std::vector<ShortCase> cases = {
      {"curvas4, 5000\r\n6000, x, y\r\n",
       "1:1-8 [keyword] a curve record has 2 values; this line holds 1: the reader takes `6000` "
       "(line 2) as its length, and every later field shifts\n",
       true},
      {"velocita, 500\r\nvelocita, 600, 80\r\n",
       "1:1-9 [keyword] a speed limit record has 2 values; this line holds 1: the reader takes "
       "`velocita` (line 2) as its speed; the speed limit record on line 2 is lost\n"
       "  2:1-9 this speed limit record is read as values of the speed limit on line 1\n",
       true},
      {"sabbia",
       "1:1-7 [keyword] a sand record has 1 value; this line holds none, and the text ends after "
       "it\n",
       true},
      {"aderenza, 0\r\n\r\n",
       "1:1-9 [keyword] a adhesion record has 2 values; this line holds 1: the reader takes an "
       "empty field (line 2) as its adhesion\n",
       true},
      {"orologio\r\n13\r\n",
       "1:1-9 [keyword] a clock record has 3 values; this line holds none: the reader takes `13` "
       "(line 2) as its hours; the text ends before its last value\n",
       true},
  };
  for (const ShortCase& c : cases) {
    // One reader serves both the reading below and `tell_short_record`, which goes on from where
    // the loop stops.
    FieldReader reader = FieldReader::over(c.text);
    const Field keyword = reader.next(FieldShape::text);
    const RecordKind& kind = *find_record_kind(keyword.raw);
    std::vector<Field> fields;
    size_t have = 0;
    // A keyword alone on its line, like `orologio`, ends it at once, so none of the fields after
    // it count as standing there.
    bool ended = keyword.ends_line;
    while (fields.size() < kind.values.size() && !reader.at_end()) {
      // Counted before the read, since the line not having ended means that the next field is
      // still on it. In `curvas4, 5000` the field `5000` makes `have` 1 and ends the line, so
      // `6000` is taken without being counted.
      if (!ended) ++have;
      fields.push_back(reader.next(FieldShape::number));
      ended = fields.back().ends_line;
    }
    std::vector<Diagnostic> out;
    size_t not_listed = 0;
    size_t not_listed_errors = 0;
    StrictListing listing(SourceText::train, out, not_listed, not_listed_errors);
    // The same fields must first be refused as a continuation; here `fields` is whole, with the
    // values on the keyword's line in front.
    EXPECT_FALSE(continues_cleanly(kind, SourceText::train, fields, have, fields.size())) << c.text;
    // Only the fields past the keyword's line are passed as taken. For `sabbia` there are none,
    // and the span is empty.
    tell_short_record(kind, keyword, have, std::span<const Field>(fields).subspan(have), reader,
                      listing);
    EXPECT_EQ(told(out), c.told) << c.text;
    EXPECT_EQ(reader.at_end(), c.at_end) << c.text;
  }
}

struct CleanCase {
  std::vector<std::string> raw;  // the values after the keyword's line, the last ending it
  bool clean;
};

TEST(ValueCount, ARecordGoesOnCleanlyOnlyWithJustItsValues) {
  const RecordKind& board = *find_record_kind("indicatori_vmax");
  const std::vector<CleanCase> cases = {
      {{"140", "160", "160", "0", "", "", "", "0"}, true},  // a board's second values may be empty
      {{"140", "160", "160", "", "", "", "", "0"}, true},
      {{"140", "160", "1e3", "0", "", "", "", "0"}, false},
      {{"140", "160", "160", "0", "", "", "", "pendenza"}, false},
      {{"140", "160", "160", "0", "", "", ""}, false},  // the text ends first
  };
  for (const CleanCase& c : cases) {
    // The value on the keyword's line, so the checking starts at index 1. With the eight below it
    // makes the nine that the board has; the case with seven falls one short.
    std::vector<Field> fields = {Field{"900", 1, 18, 21, true}};
    // Line and columns are fillers: `continues_cleanly` looks only at the bytes and at
    // `ends_line`.
    for (const std::string& raw : c.raw) fields.push_back(Field{raw, 2, 1, 1, false});
    // The last value has to end its line, or even the good cases would be refused.
    fields.back().ends_line = true;
    EXPECT_EQ(continues_cleanly(board, SourceText::line, fields, 1, fields.size()), c.clean)
        << c.raw.size() << " " << c.raw.back();
  }
  const RecordKind& gradient = *find_record_kind("pendenza");
  // Unlike a board's second values, the gradient's missing value may not be empty, so a blank line
  // does not complete the record.
  const std::vector<Field> empty_line = {Field{"3000", 1, 11, 15, true}, Field{"", 2, 1, 1, true}};
  EXPECT_FALSE(continues_cleanly(gradient, SourceText::line, empty_line, 1, 2));
}

struct ExtraCase {
  const char* text;
  const char* told;
};

TEST(ValueCount, ValuesBeyondTheLastAreTakenAsTheNextKeyword) {
  // One case ends in a number and one in a text, as the two are worded differently: a total of
  // values for the first, the comma that split the caption for the second.
  const std::vector<ExtraCase> cases = {
      {"aderenza, 0, 100, 7, 8\r\n",
       "1:19-20 [extra value] a adhesion record has 2 values; this line holds 4: the reader "
       "takes `7` as the next keyword\n"},
      {"cartello_indicatore, 500, (A)(B), C\r\n",
       "1:35-36 [sign caption value 2, caption] a sign caption caption cannot hold a comma: the "
       "reader takes `(A)(B)` as the caption and `C` as the next keyword\n"},
  };
  for (const ExtraCase& c : cases) {
    FieldReader reader = FieldReader::over(c.text);
    const RecordKind& kind = *find_record_kind(reader.next(FieldShape::text).raw);
    // Ends up as the record's final value, which `tell_extra_values` quotes when that value is a
    // text.
    Field last;
    for (const ValueSpec& spec : kind.values) {
      // The shape follows each value's width, as the caption has to be read as text.
      last = reader.next(spec.width == ValueWidth::text ? FieldShape::text : FieldShape::number);
    }
    std::vector<Diagnostic> out;
    size_t not_listed = 0;
    size_t not_listed_errors = 0;
    StrictListing listing(SourceText::line, out, not_listed, not_listed_errors);
    tell_extra_values(kind, last, reader, listing);
    EXPECT_EQ(told(out), c.told) << c.text;
    // `8` is read past as well, though the message quotes only `7`.
    EXPECT_TRUE(reader.at_end()) << c.text;
  }
}

}  // namespace
}  // namespace compila
