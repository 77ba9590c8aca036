/*
 * Runs the strict reading over small texts written inline and compares the outcome as plain
 * strings, so that one comparison covers a finding's place, code and wording. `read` sets up the
 * listing, calls `read_records` and flattens diagnostics and records into text. The sample texts
 * open with `[generale]` because fields before it are passed over, and the line texts give a route
 * length because leaving it out would add a finding of its own.
 */
#include "scenario/text_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

struct Read {
  std::string told;  // "line:column-end [code] message", a line each, notes indented
  std::vector<std::string> records;  // "keyword@line:column-end=position"
  ScenarioSummary summary;
};

// The diagnostics become text only once the whole reading is done, in the order they were listed;
// the summary is filled in place.
Read read(std::string_view text, SourceText which) {
  std::vector<Diagnostic> out;
  size_t not_listed = 0;
  size_t not_listed_errors = 0;
  StrictListing listing(which, out, not_listed, not_listed_errors);
  Read r;
  std::vector<ListedRecord> records;
  read_records(text, listing, r.summary, records);
  for (const Diagnostic& d : out) {
    r.told += std::to_string(d.where.line) + ":" + std::to_string(d.where.column) + "-" +
              std::to_string(d.where.end_column) + " [" + d.code + "] " + d.message.text() + "\n";
    for (const RelatedLocation& related : d.related) {
      r.told += "  " + std::to_string(related.where.line) + ":" +
                std::to_string(related.where.column) + " " + related.message.text() + "\n";
    }
  }
  for (const ListedRecord& l : records) {
    // Each record carries the text it came from, because a caller may collect both texts in one
    // vector.
    EXPECT_EQ(l.text, which);
    r.records.push_back(std::string(l.kind->keyword) + "@" + std::to_string(l.line) + ":" +
                        std::to_string(l.column) + "-" + std::to_string(l.end_column) + "=" +
                        (l.position ? std::to_string(*l.position) : "none"));
  }
  return r;
}

// End columns are one past the last character: in `stazione, 1000` the value fills columns 11 to
// 14, hence 11-15. `orologio` has no position value, so its keyword's columns stand in.
TEST(TextReading, ListsEveryWholeRecordAtItsPositionAndCountsThem) {
  const Read r = read(
      "[generale]\r\nvelocita, 0, 100\r\n"
      "stazione, 1000, 2, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 41, 0, ALFA\r\n"
      "segnale, 500, 2, 2, 3, 1, 1, 2, 2, 1, 1, 210\r\n"
      "orologio, 13 40 30\r\n",
      SourceText::train);
  EXPECT_EQ(r.told, "");
  EXPECT_EQ(r.records, (std::vector<std::string>{"velocita@2:11-12=0", "stazione@3:11-15=1000",
                                                 "segnale@4:10-13=500", "orologio@5:1-9=none"}));
  EXPECT_EQ(r.summary.stations, 1);
  EXPECT_EQ(r.summary.signals, 1);
  EXPECT_EQ(r.summary.slowdowns, 0);
  EXPECT_FALSE(r.summary.route_length.has_value());
}

TEST(TextReading, AShortRecordSwallowsTheNextAndIsNotListed) {
  const Read r = read(
      "[generale]\r\nlunghezza percorso, 10000\r\n[curve]\r\n"
      "curvas4, 5000\r\ncurvad4, 6000, 100\r\npendenza, 7000, 3\r\n",
      SourceText::line);
  EXPECT_EQ(r.told,
            "4:1-8 [value-count] a curve record has 2 values; this line holds 1: the reader takes "
            "`curvad4` (line 5) as its length; the curve record on line 5 is lost\n"
            "  5:1 this curve record is read as values of the curve on line 4\n");
  EXPECT_EQ(r.records,
            (std::vector<std::string>{"lunghezza percorso@2:1-19=none", "pendenza@6:11-15=7000"}));
  EXPECT_EQ(r.summary.route_length, 10000);
}

// The comment line stays silent: the separator does not end its line, so `in salita` after it is
// passed over too. The other three lines lose their values along with the keyword, or `100` and
// `50` would be told as keywords.
TEST(TextReading, TellsKeywordsThatAreNoRecordOfTheirPart) {
  const Read r = read(
      "[generale]\r\nlunghezza percorso, 10000\r\n[curve]\r\n"
      "sfondo uno, 1\r\nstazione, 300\r\ncruvas4, 100, 50\r\n- nota, in salita\r\n",
      SourceText::line);
  EXPECT_EQ(r.told,
            "4:1-11 [misplaced-record] `sfondo uno` is a general record and stands after the "
            "general part, which `[curve]` on line 3 closed; the reader skips it here\n"
            "5:1-9 [other-text] `stazione` is a record of the train text; the line text reader "
            "skips it\n"
            "6:1-8 [unknown-keyword] `cruvas4` matches no record: the reader skips it and the "
            "values after it\n");
  EXPECT_EQ(r.records, (std::vector<std::string>{"lunghezza percorso@2:1-19=none"}));
}

TEST(TextReading, ARecordOutOfOrderIsMeasuredAgainstTheOneThatSetTheMark) {
  const Read r = read(
      "[generale]\r\nlunghezza percorso, 10000\r\n[curve]\r\n"
      "pendenza, 3000, 1\r\npendenza, 2000, 2\r\npendenza, 2500, 3\r\npendenza, 4000, 0\r\n"
      "pendenza, 3500, 0\r\n",
      SourceText::line);
  EXPECT_EQ(r.told,
            "5:11-15 [order] this gradient at 2000 m does not come after the one on line 4 at 3000 "
            "m; gradient records must stand in ascending position order: the reader applies it "
            "from 3050 m on\n"
            "6:11-15 [order] this gradient at 2500 m does not come after the one on line 4 at 3000 "
            "m; gradient records must stand in ascending position order: the reader applies it "
            "from 3050 m on\n"
            "8:11-15 [order] this gradient at 3500 m does not come after the one on line 7 at 4000 "
            "m; gradient records must stand in ascending position order: the reader applies it "
            "from 4050 m on\n");
}

}  // namespace
}  // namespace compila
