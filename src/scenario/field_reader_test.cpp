/*
 * Pins down how a text is split into fields and how numbers and keywords are taken from them. Most
 * tests walk a short text in order, since each read moves the reader past one field and its
 * delimiter, and then check the line, the end of the text or the error raised. The owning form and
 * the in-place form are held to the same delimiting rules. Number parsing and the keyword search
 * are also tested on their own, from tables of cases.
 */
#include "scenario/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

TEST(FieldReader, CommasAndLineEndsSeparateFields) {
  FieldReader r("pendenza,  30400,   6\r\nsfondo uno,    1\r\n");
  EXPECT_EQ(r.read_text(), "pendenza");
  EXPECT_EQ(r.read_int32(), 30400);
  EXPECT_EQ(r.read_int32(), 6);
  // The line end after 6 is already consumed, yet line() still gives the line where the last field
  // began.
  EXPECT_EQ(r.line(), 1);
  EXPECT_EQ(r.read_text(), "sfondo uno");
  EXPECT_EQ(r.line(), 2);
  EXPECT_EQ(r.read_int32(), 1);
  // The last field takes its CR LF with it, so no empty field is left over at the end.
  EXPECT_TRUE(r.at_end());
}

TEST(FieldReader, NumbersSeparatedByBlanksAloneAreSeparateFields) {
  // After 13 the reader skips the blanks and finds a 4, neither comma nor line end, so it leaves
  // it as the start of the next field. The blank after 30 is skipped the same way, and the CR LF
  // behind it ends that field rather than making an empty one.
  FieldReader r("orologio,    13              40            30 \r\n[fine]\r\n");
  EXPECT_EQ(r.read_text(), "orologio");
  EXPECT_EQ(r.read_int16(), 13);
  EXPECT_EQ(r.read_int16(), 40);
  EXPECT_EQ(r.read_int16(), 30);
  EXPECT_EQ(r.read_text(), "[fine]");
  EXPECT_TRUE(r.at_end());
}

TEST(FieldReader, EmptyAndNonNumericFieldsReadAsZero) {
  // A number field is consumed up to its delimiter whatever it holds: the "abc" of 12abc is
  // dropped, not left for the next read.
  FieldReader r("indicatori_vmax,  900,  140,  ,  , x7,  -12, -, 12abc\r\n");
  EXPECT_EQ(r.read_text(), "indicatori_vmax");
  EXPECT_EQ(r.read_int32(), 900);
  EXPECT_EQ(r.read_int32(), 140);
  EXPECT_EQ(r.read_int32(), 0);
  EXPECT_EQ(r.read_int32(), 0);
  EXPECT_EQ(r.read_int32(), 0);
  EXPECT_EQ(r.read_int32(), -12);
  EXPECT_EQ(r.read_int32(), 0);
  EXPECT_EQ(r.read_int32(), 12);
  EXPECT_TRUE(r.at_end());
}

TEST(FieldReader, EmptyLineIsOneEmptyField) {
  FieldReader r("\r\n\r\n[generale]\r\n");
  EXPECT_EQ(r.read_text(), "");
  EXPECT_EQ(r.read_text(), "");
  EXPECT_EQ(r.read_text(), "[generale]");
  EXPECT_EQ(r.line(), 3);
  EXPECT_TRUE(r.at_end());
}

TEST(FieldReader, TextFieldKeepsInnerBlanksAndDropsOuterOnes) {
  FieldReader r(
      "cartello_indicatore,  68500,   (PONTE          )(FIUME ZEMBRIOLA)\r\n"
      "stazione, MARSEGA CENTRALE  \r\n");
  EXPECT_EQ(r.read_text(), "cartello_indicatore");
  EXPECT_EQ(r.read_int32(), 68500);
  EXPECT_EQ(r.read_text(), "(PONTE          )(FIUME ZEMBRIOLA)");
  EXPECT_EQ(r.read_text(), "stazione");
  EXPECT_EQ(r.read_text(), "MARSEGA CENTRALE");
}

TEST(FieldReader, LineFeedAloneAndMissingFinalLineEndAreAccepted) {
  // One text with a lone LF, a lone CR and no final line end; the end of the text closes the last
  // field.
  FieldReader r("a,1\nb,2\rc,3");
  EXPECT_EQ(r.read_text(), "a");
  EXPECT_EQ(r.read_int32(), 1);
  EXPECT_EQ(r.read_text(), "b");
  EXPECT_EQ(r.line(), 2);
  EXPECT_EQ(r.read_int32(), 2);
  EXPECT_EQ(r.read_text(), "c");
  EXPECT_EQ(r.line(), 3);
  EXPECT_FALSE(r.at_end());
  EXPECT_EQ(r.read_int32(), 3);
  EXPECT_TRUE(r.at_end());
}

TEST(FieldReader, EndOfTextInsideARecordIsAReadingFailure) {
  FieldReader r("pendenza,  30400\r\n");
  EXPECT_EQ(r.read_text(), "pendenza");
  EXPECT_EQ(r.read_int32(), 30400);
  EXPECT_TRUE(r.at_end());
  // The end is tested before anything moves, so every further read, of either shape, fails the
  // same way.
  EXPECT_THROW(r.read_int32(), ReadError);
  EXPECT_THROW(r.read_text(), ReadError);
  try {
    r.read_int32();
  } catch (const ReadError& e) {
    EXPECT_EQ(e.line(), 1);
    EXPECT_STREQ(e.what(), "the text ends inside a record");
  }
}

// One number text, the width it is read into and whether the reader must accept it.
struct RangeCase {
  const char* text;
  int width;  // 32, 16 or 8
  bool fits;
};

TEST(FieldReader, NumbersMustFitTheirField) {
  // Both limits of each signed width are paired with the first value beyond them. The long run of
  // nines exceeds even 64 bits, so it is refused by the too_large flag rather than by comparing
  // its value. The 8-bit field is unsigned, hence -1 fails.
  const std::vector<RangeCase> cases = {
      {"2147483647", 32, true},
      {"2147483648", 32, false},
      {"-2147483648", 32, true},
      {"-2147483649", 32, false},
      {"99999999999999999999999", 32, false},
      {"32767", 16, true},
      {"32768", 16, false},
      {"-32768", 16, true},
      {"-32769", 16, false},
      {"255", 8, true},
      {"256", 8, false},
      {"-1", 8, false},
      {"0", 8, true},
  };
  for (const RangeCase& c : cases) {
    FieldReader r(std::string(c.text) + "\r\n");
    // Exactly one read runs for each case; a width other than these three would read nothing and
    // so never throw.
    auto read = [&] {
      if (c.width == 32) r.read_int32();
      if (c.width == 16) r.read_int16();
      if (c.width == 8) r.read_uint8();
    };
    if (c.fits) {
      EXPECT_NO_THROW(read()) << c.text << " in " << c.width << " bits";
    } else {
      EXPECT_THROW(read(), ReadError) << c.text << " in " << c.width << " bits";
    }
  }
}

TEST(FieldReader, ReadErrorNamesTheLine) {
  FieldReader r("a\r\nb, 99999999999\r\n");
  r.read_text();
  r.read_text();
  try {
    r.read_int32();
    FAIL() << "expected a reading failure";
  } catch (const ReadError& e) {
    // The place is recorded as the field is delimited, before its range is checked, so the error
    // names the line of the faulty number itself.
    EXPECT_EQ(e.line(), 2);
    EXPECT_STREQ(e.what(), "the number 99999999999 does not fit a 32-bit field");
  }
}

TEST(FieldReader, AHugeNumberIsEchoedCut) {
  // Ten million digits are scanned without overflow because accumulation stops at the bound; the
  // message repeats only the first 40.
  FieldReader r("b, " + std::string(10000000, '7') + "\r\n");
  r.read_text();
  try {
    r.read_int32();
    FAIL() << "expected a reading failure";
  } catch (const ReadError& e) {
    EXPECT_EQ(std::string(e.what()),
              "the number " + std::string(40, '7') + "... does not fit a 32-bit field");
  }
}

// Each field of the in-place form as "raw@line:column-end", with "|" when it ends its line.
std::vector<std::string> fields(std::string_view text, std::string_view shapes) {
  FieldReader reader = FieldReader::over(text);
  std::vector<std::string> out;
  // One letter per field to read: 'n' reads a number, any other letter a text.
  for (const char shape : shapes) {
    const Field f = reader.next(shape == 'n' ? FieldShape::number : FieldShape::text);
    out.push_back(std::string(f.raw) + "@" + std::to_string(f.line) + ":" +
                  std::to_string(f.column) + "-" + std::to_string(f.end_column) +
                  (f.ends_line ? "|" : ""));
  }
  return out;
}

TEST(FieldReader, InPlaceFormDelimitsFieldsWithTheirPlaces) {
  // Numbers also end at a blank; text runs to the comma; CR LF, LF and CR each end a line.
  EXPECT_EQ(fields("orologio,    13   40 30 \r\nx", "tnnnt"),
            (std::vector<std::string>{"orologio@1:1-9", "13@1:14-16", "40@1:19-21", "30@1:22-24|",
                                      "x@2:1-2|"}));
  // The first line ends in a comma, so an empty field follows it at column 6 and takes the LF. The
  // second line opens with a comma, which gives an empty field at column 1.
  EXPECT_EQ(fields("a b ,\n, c\rd", "tttt"),
            (std::vector<std::string>{"a b@1:1-4", "@1:6-6|", "@2:1-1", "c@2:3-4|"}));
  EXPECT_EQ(fields("c\rd", "tt"), (std::vector<std::string>{"c@1:1-2|", "d@2:1-2|"}));
  // A tab is not a blank: it stays in the raw bytes and the field starts at its column, 13.
  // Leading blanks are skipped, so pendenza starts at column 3.
  EXPECT_EQ(fields("  pendenza ,\t5 , x", "tnt"),
            (std::vector<std::string>{"pendenza@1:3-11", "\t5@1:13-15", "x@1:18-19|"}));
}

TEST(FieldReader, InPlaceFormKeepsNoCopy) {
  const std::string text = "stazione,  300\r\n";
  FieldReader reader = FieldReader::over(text);
  const Field keyword = reader.next(FieldShape::text);
  const Field value = reader.next(FieldShape::number);
  EXPECT_EQ(keyword.raw.data(), text.data());
  // The value lies in the caller's own bytes: 9 for "stazione," and 2 blanks put it at offset 11.
  // Such a field is valid only while that text lives.
  EXPECT_EQ(value.raw.data(), text.data() + 11);
  EXPECT_TRUE(value.ends_line);
  EXPECT_TRUE(reader.at_end());
  EXPECT_THROW(reader.next(FieldShape::text), ReadError);
}

TEST(FieldReader, InPlaceFormSkipsTheRestOfALineAsTheOwningFormDoes) {
  const std::string text = "a, b, c\r\nd, e\r\nf";
  // The braces matter: with parentheses this line would declare a function that takes a string
  // named text.
  FieldReader owning{std::string(text)};
  FieldReader in_place = FieldReader::over(text);
  for (FieldReader* r : {&owning, &in_place}) {
    EXPECT_EQ(r->next(FieldShape::text).raw, "a");
    r->skip_rest_of_line();
    EXPECT_TRUE(r->line_ended());
    const Field d = r->next(FieldShape::text);
    EXPECT_EQ(d.raw, "d");
    EXPECT_EQ(d.line, 2);
    EXPECT_EQ(r->next(FieldShape::text).raw, "e");
    r->skip_rest_of_line();  // "e" ended its line: nothing is passed over
    const Field f = r->next(FieldShape::text);
    EXPECT_EQ(f.raw, "f");
    EXPECT_EQ(f.line, 3);
    EXPECT_TRUE(r->at_end());
  }
}

// A raw field and what parsing must report of it; `value` is not compared when `too_large` is set.
struct NumberCase {
  const char* raw;
  int64_t value;
  bool digits;
  bool whole;
  bool too_large;
};

TEST(FieldReader, ParsesNumbersAsTheReaderTakesThem) {
  // Of the twenty nines, the first 18 already make a value above the bound for taking another
  // digit, so the 19th sets too_large; the scan still runs to the end, which keeps `whole` true.
  // 2147483648 is no failure here, because the limits of a field's width are applied by the
  // reader, not by the parser.
  const std::vector<NumberCase> cases = {
      {"-250", -250, true, true, false},
      {"12abc", 12, true, false, false},
      {"-", 0, false, false, false},
      {"", 0, false, false, false},
      {"x7", 0, false, false, false},
      {"007", 7, true, true, false},
      {"5\t", 5, true, false, false},
      {"99999999999999999999", 0, true, true, true},
      {"2147483648", 2147483648, true, true, false},
  };
  for (const NumberCase& c : cases) {
    const ParsedNumber n = parse_number(c.raw);
    EXPECT_EQ(n.digits, c.digits) << c.raw;
    EXPECT_EQ(n.whole, c.whole) << c.raw;
    EXPECT_EQ(n.too_large, c.too_large) << c.raw;
    if (!c.too_large) {
      EXPECT_EQ(n.value, c.value) << c.raw;
    }
  }
}

TEST(Contains, IgnoresCaseOnlyWhenAsked) {
  // Case is ignored unless the third argument says otherwise, and the word may stand anywhere in
  // the field, as curva does in curvad4.
  EXPECT_TRUE(contains("Pendenza", "pendenza"));
  EXPECT_TRUE(contains("curvad4", "curva"));
  EXPECT_FALSE(contains("Sfondo uno", "sfondo", false));
  EXPECT_TRUE(contains("sfondo uno", "sfondo", false));
  EXPECT_FALSE(contains("[curve]", "curva"));
}

// Where the word stands, and the bytes whose case the code page folds.
TEST(Contains, FindsTheWordAnywhereWhateverItsCase) {
  // A field shorter than its word must be refused before the sizes are subtracted, or the unsigned
  // difference would wrap. An empty word is found in every field, even an empty one. In
  // "sstazione" the first s matches and the second fails against t, so the search must go on from
  // the next byte.
  const struct {
    const char* field;
    const char* word;
    bool found;
  } cases[] = {
      {"stazione", "stazione", true},
      {"STAZIONE", "stazione", true},
      {"xxStaZione", "stazione", true},  // at the end
      {"stazion", "stazione", false},    // shorter than the word
      {"sstazione", "stazione", true},   // a false start first
      {"staziona stazione", "stazione", true},
      {"\xC9tat", "\xE9tat", true},  // E acute, either case
      {"\x8Ak", "\x9Ak", true},      // S caron, either case
      {"\xD7", "\xF7", false},       // the multiplication and division signs are no pair
      {"", "", true},
      {"abc", "", true},
      {"", "a", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(contains(c.field, c.word), c.found) << c.field << " / " << c.word;
  }
}

}  // namespace
}  // namespace compila
