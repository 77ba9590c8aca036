/*
 * Checks the slowdown recovery in two ways. The first test compiles slowdown texts, recovers
 * records from the resulting cells, compares them with the expected lines and compiles those again
 * to get the same bytes. The second damages single values in compiled cells and compares the whole
 * report. Both go through recovered_ones, which turns the records back into text lines.
 */
#include "inspect/recover_slowdowns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/route_tables.h"
#include "inspect/recover.h"
#include "inspect/recover_text.h"
#include "testing/recover_support.h"

namespace compila {
namespace {

using Lines = std::vector<std::string>;

// A route with no curves or other line objects, so the cells under test come from the train's
// slowdowns.
const char* const kLinea = "[generale]\r\nlunghezza percorso,    20000\r\n[curve]\r\n[fine]\r\n";

// Builds a train text with the given slowdown lines as its only records.
std::string treno(const Lines& rallentamenti) {
  std::string t = "[generale]\r\nnumero vetture,    4\r\n[rallentamenti]\r\n";
  for (const std::string& r : rallentamenti) t += r + "\r\n";
  return t + "[fine]\r\n";
}

// Appends to `report` rather than replacing it, so callers pass a fresh string for each case. No
// stop set is handed over, as these trains have no stations.
Lines recovered_ones(const ReadFiles& f, std::string& report) {
  Report r;
  RecoveredTrain t;
  recover_slowdowns(f, t, r);
  report += test::lines(r.items());
  return test::section_lines(recovered_train_text(t, {}), "[rallentamenti]");
}

// The expected lines are in ascending order of start, since recovery scans the cells upwards: the
// second case is written 1500 then 100 and comes back 100 then 1500.
TEST(RecoverSlowdowns, StartEndBoardAndApproachComeBackAsOneRecord) {
  struct Case {
    const char* nome;
    Lines text;
    Lines recovered_ones;
  };
  const std::vector<Case> cases = {
      {"both speed bands, with and without approach cells",
       {"rallentamento,   7000,    50,  300, 0,  1,  50",
        "rallentamento,  12000,   120,  650, 1,  0,   0"},
       {"rallentamento,    7000,    50,  300, 0,  1,  50",
        "rallentamento,   12000,   120,  650, 1,  0,   0"}},
      // At 1500 m or less there is no warning board, and so no approach cells either: the
      // approach flag comes back as 0, which gives the same cells.
      {"starts with no warning board",
       {"rallentamento,   1500,    60,  200, 1,  1,  60",
        "rallentamento,    100,   130,  400, 0,  1,   0"},
       {"rallentamento,     100,   130,  400, 0,  0,   0",
        "rallentamento,    1500,    60,  200, 1,  0,  60"}},
      // A start and its end in one cell: the start is all that shows.
      {"shorter than a cell",
       {"rallentamento,   9000,    80,   0, 0,  0,  80"},
       {"rallentamento,    9000,    80,    0, 0,  0,  80"}},
      {"the first start with a warning board",
       {"rallentamento,   1550,    90,  100, 0,  1,  90"},
       {"rallentamento,    1550,    90,  100, 0,  1,  90"}},
  };
  for (const Case& c : cases) {
    const test::ThreeFiles before = test::compile_text_pair(kLinea, treno(c.text));
    // A text that fails to compile would make the later comparisons meaningless, so the test stops
    // here.
    ASSERT_EQ(before.codice_errore, 0) << c.nome;
    std::string report;
    const Lines r = recovered_ones(test::read_values(before), report);
    EXPECT_EQ(report, "") << c.nome;
    EXPECT_EQ(r, c.recovered_ones) << c.nome;
    // The bytes must agree even where the text does not: the start at 1500 m goes in with approach
    // flag 1 and comes back with 0.
    EXPECT_TRUE(test::compile_text_pair(kLinea, treno(r)).dat == before.dat) << c.nome;
  }
}

// A start at 7000 m is cell 7000 / 50 + 1 = 141, and 300 m are 6 cells, which puts the end in 147.
// Cell 114 should hold 3 as the third approach cell; setting it to 1 breaks the group, so the flag
// is dropped and the four cells are each reported.
TEST(RecoverSlowdowns, CellsThatNoSlowdownExplainsAreReported) {
  const test::ThreeFiles file =
      test::compile_text_pair(kLinea, treno({"rallentamento,   7000,    50,  300, 0,  1,  50"}));
  struct Case {
    const char* nome;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*danno)(std::vector<CellaPercorso>&);
    const char* report;
  };
  // The start in cell 141, the end in 147, the board in 117 and the approach in 116 to 113.
  const std::vector<Case> cases = {
      {"a board with other values", [](std::vector<CellaPercorso>& p) { p[117].valore_1 = 40; },
       "dat: cell 117 (5800 m): the slowdown starting in cell 141 has no warning board with its "
       "values in this cell\n"},
      {"an approach cell out of order", [](std::vector<CellaPercorso>& p) { p[114].valore_1 = 1; },
       "dat: cell 113 (5600 m): the approach cell belongs to no slowdown that its values and "
       "place fit\n"
       "dat: cell 114 (5650 m): the approach cell belongs to no slowdown that its values and "
       "place fit\n"
       "dat: cell 115 (5700 m): the approach cell belongs to no slowdown that its values and "
       "place fit\n"
       "dat: cell 116 (5750 m): the approach cell belongs to no slowdown that its values and "
       "place fit\n"},
      {"a start with a fourth value", [](std::vector<CellaPercorso>& p) { p[141].valore_4 = 9; },
       "dat: cell 141 (7000 m): the slowdown start's fourth value 9 is not 0\n"},
      {"an end whose values differ", [](std::vector<CellaPercorso>& p) { p[147].valore_3 = 1; },
       "dat: cell 147 (7300 m): the slowdown end belongs to no slowdown that its values and "
       "place fit\n"},
  };
  for (const Case& c : cases) {
    // Each case damages its own fresh reading, so no change carries over to the next.
    ReadFiles f = test::read_values(file);
    c.danno(f.percorso);
    std::string report;
    recovered_ones(f, report);
    // The full text is compared, so an extra message fails the case as much as a missing one.
    EXPECT_EQ(report, c.report) << c.nome;
  }
}

}  // namespace
}  // namespace compila
