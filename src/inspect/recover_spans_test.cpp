#include "inspect/recover_spans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/route_tables.h"
#include "inspect/recover_text.h"
#include "testing/recover_support.h"

namespace compila {
namespace {

using Lines = std::vector<std::string>;

const char* const kTreno = "[generale]\r\nnumero vetture,    4\r\n[fine]\r\n";

std::string linea(const Lines& montagne) {
  std::string t = "[generale]\r\nlunghezza percorso,    20000\r\n[curve]\r\n[montagne]\r\n";
  for (const std::string& m : montagne) t += m + "\r\n";
  return t +
         "[cartelli]\r\nindicatori_vmax,  5700,  100,  110,  120,  1,  ,  ,  ,  0\r\n[fine]\r\n";
}

Lines recovered(const std::vector<CellaPercorso>& cells, std::string& report) {
  Report r;
  RecoveredLine l;
  l.montagne = recover_montagne(cells, r);
  report += test::lines(r.items());
  return test::section_lines(recovered_line_text(l, {}), "[montagne]");
}

TEST(RecoverSpans, KindsFillersAndTheGapRuleComeBackToTheSameCells) {
  struct Case {
    const char* nome;
    Lines text;
    Lines recovered;
  };
  const std::vector<Case> cases = {
      // The board in cell 115 stands where a filler would go: the fillers are still known.
      {"a span with fillers and one without",
       {"montagna,   5000,  6000,  11", "montagna,   9000,  9400,  2"},
       {"montagna,   5000,  6000,  11", "montagna,   9000,  9400,  2"}},
      // Starting 150 m or less after the span before, the second span takes kind 3.
      {"the gap rule's kind",
       {"montagna,   5000,  6000,  1", "montagna,   6150,  7000,  4"},
       {"montagna,   5000,  6000,  1", "montagna,   6150,  7000,  3"}},
      // Close spans of other kinds: an empty span far before keeps the second from kind 3.
      {"close spans that keep their kinds",
       {"montagna,   5000,  6000,  1", "montagna,   0,  -200,  0", "montagna,   6000,  7000,  2"},
       {"montagna,   5000,  6000,  1", "montagna,   0,  -200,  0", "montagna,   6000,  7000,  2"}},
      // The later span overwrote the kind of the earlier one's middle, not its fillers.
      {"a span that overwrites the middle of another",
       {"montagna,   5000,  9000,  12", "montagna,   0,  -200,  0", "montagna,   6000,  7000,  4"},
       {"montagna,   5000,  6000,  12", "montagna,   0,  -200,  0", "montagna,   6000,  7000,  14",
        "montagna,   0,  -200,  0", "montagna,   7000,  9000,  12"}},
  };
  for (const Case& c : cases) {
    const test::ThreeFiles before = test::compile_text_pair(linea(c.text), kTreno);
    ASSERT_EQ(before.codice_errore, 0) << c.nome;
    std::string report;
    const Lines r = recovered(read_cells(before.dat), report);
    EXPECT_EQ(report, "") << c.nome;
    EXPECT_EQ(r, c.recovered) << c.nome;
    EXPECT_TRUE(test::compile_text_pair(linea(r), kTreno).dat == before.dat) << c.nome;
  }
}

TEST(RecoverSpans, ALoneFillerComesBackAsAnEmptySpanOfItsOwn) {
  std::vector<CellaPercorso> cells(400);
  cells[200].tipo = cell_kind::montagna_filler;
  std::string report;
  EXPECT_EQ(recovered(cells, report), (Lines{"montagna,   9850,  10050,  266"}));
  EXPECT_EQ(report, "");
  // Too near the start, no span's fourth cell falls on it.
  cells[2].tipo = cell_kind::montagna_filler;
  recovered(cells, report);
  EXPECT_EQ(report,
            "dat: cell 2 (50 m): recover found no span that gives a montagna filler this near "
            "the start of the route\n");
}

}  // namespace
}  // namespace compila
