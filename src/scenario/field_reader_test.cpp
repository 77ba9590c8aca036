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
  EXPECT_EQ(r.line(), 1);
  EXPECT_EQ(r.read_text(), "sfondo uno");
  EXPECT_EQ(r.line(), 2);
  EXPECT_EQ(r.read_int32(), 1);
  EXPECT_TRUE(r.at_end());
}

TEST(FieldReader, NumbersSeparatedByBlanksAloneAreSeparateFields) {
  FieldReader r("orologio,    13              40            30 \r\n[fine]\r\n");
  EXPECT_EQ(r.read_text(), "orologio");
  EXPECT_EQ(r.read_int16(), 13);
  EXPECT_EQ(r.read_int16(), 40);
  EXPECT_EQ(r.read_int16(), 30);
  EXPECT_EQ(r.read_text(), "[fine]");
  EXPECT_TRUE(r.at_end());
}

TEST(FieldReader, EmptyAndNonNumericFieldsReadAsZero) {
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
  EXPECT_THROW(r.read_int32(), ReadError);
  EXPECT_THROW(r.read_text(), ReadError);
  try {
    r.read_int32();
  } catch (const ReadError& e) {
    EXPECT_EQ(e.line(), 1);
    EXPECT_STREQ(e.what(), "the text ends inside a record");
  }
}

struct RangeCase {
  const char* text;
  int width;  // 32, 16 or 8
  bool fits;
};

TEST(FieldReader, NumbersMustFitTheirField) {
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
    EXPECT_EQ(e.line(), 2);
    EXPECT_STREQ(e.what(), "the number 99999999999 does not fit a 32-bit field");
  }
}

TEST(FieldReader, AHugeNumberIsEchoedCut) {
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

TEST(Contiene, IgnoresCaseOnlyWhenAsked) {
  EXPECT_TRUE(contiene("Pendenza", "pendenza"));
  EXPECT_TRUE(contiene("curvad4", "curva"));
  EXPECT_FALSE(contiene("Sfondo uno", "sfondo", false));
  EXPECT_TRUE(contiene("sfondo uno", "sfondo", false));
  EXPECT_FALSE(contiene("[curve]", "curva"));
}

// Where the word stands, and the bytes whose case the code page folds.
TEST(Contiene, FindsTheWordAnywhereWhateverItsCase) {
  const struct {
    const char* field;
    const char* word;
    bool found;
  } casi[] = {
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
  for (const auto& c : casi) {
    EXPECT_EQ(contiene(c.field, c.word), c.found) << c.field << " / " << c.word;
  }
}

}  // namespace
}  // namespace compila
