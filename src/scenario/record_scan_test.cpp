/*
 * Runs the scan over small texts that mix complete, short and unknown records, and checks which
 * are kept and where their fields stand.
 */
#include "scenario/record_scan.h"

#include <gtest/gtest.h>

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
  // Columns count from 1 and the blank after a comma is not part of the field: `curvas4, 100, `
  // fills 14 columns.
  EXPECT_EQ(scan.records[1].values[1].column, 15);
  EXPECT_EQ(scan.records[2].kind->name, "gradient");
  EXPECT_FALSE(scan.records[2].whole_line);
  // Only the 300 is kept; the 6 on the next line is read as a keyword and matches nothing.
  EXPECT_EQ(scan.records[2].values.size(), 1u);
  EXPECT_EQ(scan.records[3].values[1].raw, "(A)(B)");
  EXPECT_TRUE(scan.records[3].whole_line);
}

TEST(RecordScan, ATextWithoutGeneraleHoldsNoRecord) {
  EXPECT_TRUE(scan_records("stazione, 300\r\n", SourceText::train).records.empty());
  // The lookup needs no `[generale]` and returns each kind that matches, where a scan would settle
  // on the first.
  EXPECT_EQ(kinds_matching("stazione segnale", SourceText::train).size(), 2u);
}

}  // namespace
}  // namespace compila
