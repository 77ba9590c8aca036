/*
 * Checks the scan on hand-written texts, then against the strict reading on generated ones. For
 * the comparison both results are reduced to strings of keyword, line and column, so a missing,
 * extra, reordered or misplaced record shows as an unequal list. The hand-written texts also cover
 * short lines, unknown words, odd spacing and a missing "[generale]".
 */
#include "scenario/record_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/strict_reading.h"
#include "testing/scenario_generator.h"

namespace compila {
namespace {

TEST(RecordScan, FindsEachRecordWithItsFieldsAndTellsWholeLines) {
  const std::string text =
      "prima\r\n[generale]\r\nlunghezza percorso, 3000\r\n[curve]\r\n"
      "curvas4, 100, 200\r\n"
      "pendenza, 300\r\n6\r\n"  // short on its line: its values are not followed on
      "pendnza, 1, 2\r\n"       // no record: its line is passed over
      "cartello_indicatore, 500, (A)(B)\r\n";
  const TextScan scan = scan_records(text, SourceText::line);
  EXPECT_EQ(scan.generale_line, 2);
  ASSERT_EQ(scan.records.size(), 4u);
  EXPECT_EQ(scan.records[0].kind->name, "route length");
  EXPECT_EQ(scan.records[1].kind->name, "curve");
  EXPECT_TRUE(scan.records[1].whole_line);
  EXPECT_EQ(scan.records[1].values[1].raw, "200");
  // Columns count from 1 and a value starts after its blanks: "curvas4, 100, " is 14 characters
  // long, so 200 stands at 15.
  EXPECT_EQ(scan.records[1].values[1].column, 15);
  EXPECT_EQ(scan.records[2].kind->name, "gradient");
  EXPECT_FALSE(scan.records[2].whole_line);
  // The 6 on the next line is not taken as a value; tried as a keyword it names no kind, and its
  // line is skipped.
  EXPECT_EQ(scan.records[2].values.size(), 1u);
  EXPECT_EQ(scan.records[3].values[1].raw, "(A)(B)");
  EXPECT_TRUE(scan.records[3].whole_line);
}

TEST(RecordScan, ATextWithoutGeneraleHoldsNoRecord) {
  EXPECT_TRUE(scan_records("stazione, 300\r\n", SourceText::train).records.empty());
  // A field that holds the words of two kinds gives both here, while a scan takes only the first.
  EXPECT_EQ(kinds_matching("stazione segnale", SourceText::train).size(), 2u);
}

// Each record as "keyword@line:column" at its position value (at its keyword when it has none).
std::vector<std::string> scanned_places(std::string_view text, SourceText which) {
  std::vector<std::string> out;
  for (const ScannedRecord& r : scan_records(text, which).records) {
    // The index is not checked, so a record passed through here must hold its position value.
    const Field& place = r.kind->position_value >= 0
                             ? r.values[static_cast<size_t>(r.kind->position_value)]
                             : r.keyword;
    out.push_back(std::string(r.kind->keyword) + "@" + std::to_string(place.line) + ":" +
                  std::to_string(place.column));
  }
  return out;
}

std::vector<std::string> strict_places(const StrictReport& report, SourceText which) {
  std::vector<std::string> out;
  for (const ListedRecord& r : report.records) {
    if (r.text != which) continue;
    out.push_back(std::string(r.kind->keyword) + "@" + std::to_string(r.line) + ":" +
                  std::to_string(r.column));
  }
  return out;
}

// The editor's walk and the strict reading's walk read one field stream: over texts that
// compile, they find the same records at the same places.
TEST(RecordScan, FindsTheRecordsTheStrictReadingFinds) {
  size_t records = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    test::Generator generator(seed);
    const test::GeneratedScenario texts = generator.scenario();
    const StrictReport report = strict_reading(texts.linea, texts.treno, false);
    const std::vector<std::string> line = scanned_places(texts.linea, SourceText::line);
    const std::vector<std::string> train = scanned_places(texts.treno, SourceText::train);
    EXPECT_EQ(line, strict_places(report, SourceText::line)) << "seed " << seed;
    EXPECT_EQ(train, strict_places(report, SourceText::train)) << "seed " << seed;
    records += line.size() + train.size();
  }
  // Two empty lists would agree too, so the total has to show that records were really compared.
  EXPECT_GT(records, 400u);
}

TEST(RecordScan, PlacesAPositionValueAsTheStrictReadingDoes) {
  const std::string line =
      "[generale]\r\nlunghezza percorso,  3000\r\n[curve]\r\n"
      "  pendenza ,  300,   6\r\ncurvad2, 400,\t100\r\nsfondo uno, 1\r\n";
  // The route length has no position value, so its keyword's place is given. "curvad2" is listed
  // under its kind's canonical keyword "curvas4", and "sfondo uno" gives no record after the
  // header.
  const std::vector<std::string> expected = {"lunghezza percorso@2:1", "pendenza@4:15",
                                             "curvas4@5:10"};
  EXPECT_EQ(scanned_places(line, SourceText::line), expected);
  EXPECT_EQ(strict_places(strict_reading(line, "", false), SourceText::line), expected);
}

}  // namespace
}  // namespace compila
