#include "inspect/recover_stations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspect/recover.h"
#include "inspect/recover_signs.h"
#include "inspect/recover_text.h"
#include "testing/recover_support.h"

namespace compila {
namespace {

using Lines = std::vector<std::string>;

// A speed-limit board where the last station's stop cell will fall.
const char* const kLinea =
    "[generale]\r\nlunghezza percorso,    20000\r\n[curve]\r\n[cartelli]\r\n"
    "indicatori_vmax,  14300,  100,  110,  120,  1,  5,  ,  10,  2\r\n[fine]\r\n";
// Kinds whose areas are computed three ways, extension flags that are kept, cleared or
// dropped, a halt with no stop cell and a stop that covers the board.
const char* const kTreno =
    "[generale]\r\nnumero vetture,    4\r\n[stazioni]\r\n"
    "stazione,    1000,  2,  400,  0, 0, 1,  1,1,0,  4,1,1,    1,  13,41, 0, ALFA\r\n"
    "stazione,    3000,  5,  300,  1, 1, 1,  0,1,1,  2,0,1,    0,   0, 0, 0, BETA\r\n"
    "stazione,    5000,  7,  200,  0, 0, 0,  1,0,0,  0,3,0,    0,   0, 0, 0, GAMMA\r\n"
    "stazione,    8000, 12,  600,  0, 1, 1,  1,1,0,  4,1,1,   60,  15, 0, 0, DELTA\r\n"
    "stazione,   11000, 26,  200,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, ZUNFA\r\n"
    "stazione,   14000,  4,  800,  0, 1, 0,  1,1,0,  4,1,1,    0,  16,49, 0, MARSEGA CENTRALE\r\n"
    "[fine]\r\n";

TEST(RecoverStations, ALengthAndKindComeBackThatGiveTheSameAreaAndStop) {
  const test::ThreeFiles file = test::compile_text_pair(kLinea, kTreno);
  ASSERT_EQ(file.codice_errore, 0);
  const ReadFiles f = test::read_values(file);
  Report r;
  RecoveredLine l;
  RecoveredTrain t;
  const RecoveredStations s = recover_stations(f, first_didascalia(f.percorso), t, l, r);
  EXPECT_TRUE(r.items().empty());
  EXPECT_EQ(s.number, 6);
  // The first station's flag is cleared once its area is made: it comes back from the area.
  // Kinds 5 and 7 drop the flag; a length under 600 m drops the fifth value.
  EXPECT_EQ(test::section_lines(recovered_train_text(t, {}), "[stazioni]"),
            (Lines{
                "stazione,    1000,  2,  400,  0, 0, 1,  1,1,0,  4,1,1,    1,  13,41, 0, ALFA",
                "stazione,    3000,  5,  300,  1, 0, 0,  0,1,1,  2,0,1,    0,   0, 0, 0, BETA",
                "stazione,    5000,  7,  200,  0, 0, 0,  1,0,0,  0,3,0,    0,   0, 0, 0, GAMMA",
                "stazione,    8000, 12,  600,  0, 1, 1,  1,1,0,  4,1,1,   60,  15, 0, 0, DELTA",
                "stazione,   11000, 26,  200,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, ZUNFA",
                "stazione,   14000,  4,  800,  0, 1, 0,  1,1,0,  4,1,1,    0,  16,49, 0, MARSEGA "
                "CENTRALE",
            }));
  // The stop cells of the stations with one, free for captions, but for the one that
  // covers the board: that one leaves a board whose first value is covered.
  EXPECT_EQ(s.stop_cells, (std::vector<int64_t>{24, 62, 103, 166}));
  EXPECT_EQ(test::section_lines(recovered_line_text(l, {}), "[cartelli]"),
            (Lines{"indicatori_vmax,  14300,  0,  110,  120,  1,  ,  ,  10,  2"}));

  test::comes_back_equal(f, file);
}

TEST(RecoverStations, StationsThatNoRecordGivesAreReported) {
  const test::ThreeFiles file = test::compile_text_pair(kLinea, kTreno);
  struct Case {
    const char* nome;
    void (*danno)(ReadFiles&);
    const char* report;
  };
  const std::vector<Case> cases = {
      {"an empty entry among the stations", [](ReadFiles& f) { f.tabella[3] = {}; },
       "sim: entry 3: recover found no station record for entry 3, which lies among the "
       "stations but holds none\n"},
      {"a stop cell of another kind", [](ReadFiles& f) { f.percorso[103].tipo = 0; },
       "dat: cell 103 (5100 m): the stop cell of station 3 (\"GAMMA\") holds kind 0 with first "
       "value 3\n"},
      {"an area too near the one before",
       [](ReadFiles& f) {
         f.tabella[3].inizio -= 2000;
         f.tabella[3].posizione -= 2000;
         f.tabella[3].fine -= 2000;
       },
       "sim: entry 3: station 3 (\"GAMMA\"): its area starts less than 350 m after the end of "
       "the one before\n"
       "dat: cell 63 (3100 m): the stop cell of station 3 (\"GAMMA\") holds kind 0 with first "
       "value 0\n"},
      {"a station too near the end of the cells", [](ReadFiles& f) { f.percorso.resize(290); },
       "sim: entry 6: station 6 (\"MARSEGA CENTRALE\") lies too near the end of the route cells "
       "for a record\n"},
  };
  for (const Case& c : cases) {
    ReadFiles f = test::read_values(file);
    c.danno(f);
    Report r;
    RecoveredLine l;
    RecoveredTrain t;
    recover_stations(f, first_didascalia(f.percorso), t, l, r);
    EXPECT_EQ(test::lines(r.items()), c.report) << c.nome;
  }
}

TEST(RecoverStations, ANameMustStandInATextField) {
  EXPECT_EQ(unwritable_text("MARSEGA CENTRALE"), "");
  EXPECT_EQ(unwritable_text(""), "");
  EXPECT_EQ(unwritable_text("A,B"), "holds a comma");
  EXPECT_EQ(unwritable_text("A\rB"), "holds a line end");
  EXPECT_EQ(unwritable_text(" ALFA"), "begins or ends with a blank");
  EXPECT_EQ(unwritable_text("ALFA "), "begins or ends with a blank");
}

}  // namespace
}  // namespace compila
