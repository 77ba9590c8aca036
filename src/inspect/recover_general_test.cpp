#include "inspect/recover_general.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspect/recover.h"
#include "inspect/recover_text.h"
#include "testing/recover_support.h"

namespace compila {
namespace {

using Lines = std::vector<std::string>;

// The references in an order that sorting changes, one with the 100 m flag; the fields of
// the train's general part all away from their defaults.
const char* const kLinea =
    "[generale]\r\nlunghezza percorso,    20000\r\n"
    "progressiva chilometrica uno,    3000,    -1000,    1\r\n"
    "progressiva chilometrica due,    9000,    45000,    0\r\n"
    "progressiva chilometrica tre,    500,    7000,    0\r\n"
    "sfondo uno,    3\r\nsfondo due,    17\r\nsfondo tre,    4200\r\n"
    "ripetizione segnali 9 codici,    1500,    18000\r\n[curve]\r\n[pendenze]\r\n"
    "pendenza,   0,    -7\r\npendenza,  4000,   12\r\npendenza,  4050,   12\r\n"
    "pendenza,  26900,   5\r\n[fine]\r\n";
const char* const kTreno =
    "[generale]\r\nnumero vetture,    11\r\npercentuale massa frenata,    135\r\n"
    "sabbia,    2\r\norologio,    7              5            59 \r\n"
    "[aderenze]\r\naderenza,   0,    95\r\naderenza,   6000,    40\r\n"
    "[vel_limite]\r\nvelocita,       0,   100\r\nvelocita,   3000,   63\r\n[fine]\r\n";

TEST(RecoverGeneral, TheGeneralEntriesAndProfilesComeBackAsTheirRecords) {
  const test::ThreeFiles file = test::compile_text_pair(kLinea, kTreno);
  ASSERT_EQ(file.codice_errore, 0);
  const ReadFiles f = test::read_values(file);
  Report r;
  RecoveredLine l;
  RecoveredTrain t;
  recover_general(f, l, t, r);
  l.pendenze = recover_profile(f.percorso, Profile::pendenza);
  t.aderenze = recover_profile(f.percorso, Profile::aderenza);
  t.velocita = recover_profile(f.percorso, Profile::velocita);
  EXPECT_TRUE(r.items().empty());
  const std::string linea = recovered_line_text(l, {});
  const std::string treno = recovered_train_text(t, {});
  // Stored sorted by start, so each reference comes back under the name that sorting
  // puts in its entry again; the flagged one without the 100 m that the flag adds.
  EXPECT_EQ(
      test::section_lines(linea, "[generale]"),
      (Lines{"lunghezza percorso,    20000", "progressiva chilometrica uno,    500,    7000,    0",
             "progressiva chilometrica due,    3000,    -1000,    1",
             "progressiva chilometrica tre,    9000,    45000,    0", "sfondo uno,    3",
             "sfondo due,    17", "sfondo tre,    4200",
             "ripetizione segnali 9 codici,    1500,    18000"}));
  // A record where the cell value changes; the repeated value and the record near the end
  // of the cells come back as one each.
  EXPECT_EQ(test::section_lines(linea, "[pendenze]"),
            (Lines{"pendenza,   0,    -7", "pendenza,  4000,   12", "pendenza,  26900,   5"}));
  EXPECT_EQ(test::section_lines(treno, "[generale]"),
            (Lines{"numero vetture,    11", "percentuale massa frenata,    135", "sabbia,    2",
                   "orologio,    7              5            59 "}));
  EXPECT_EQ(test::section_lines(treno, "[aderenze]"),
            (Lines{"aderenza,   0,    95", "aderenza,   6000,    40"}));
  // The cells hold steps of 5 km/h: 63 km/h is stored as 13 steps and comes back as 65.
  EXPECT_EQ(test::section_lines(treno, "[vel_limite]"),
            (Lines{"velocita,       0,   100", "velocita,    3000,    65"}));

  test::comes_back_equal(f, file);
}

TEST(RecoverGeneral, TheRouteLengthIsTheOneThatGivesTheCells) {
  // 20000 m give cells 0 to 540; a length that rounds to as many cells is kept as it is.
  EXPECT_EQ(length_from_cells(20000, 540), 20000);
  EXPECT_EQ(length_from_cells(20020, 540), 20020);
  EXPECT_EQ(length_from_cells(30000, 540), 20000);
  EXPECT_EQ(length_from_cells(5000000, 140), 0);
}

TEST(RecoverGeneral, EntriesThatNoGeneralRecordGivesAreReported) {
  const test::ThreeFiles file = test::compile_text_pair(kLinea, kTreno);
  struct Case {
    const char* nome;
    void (*danno)(ReadFiles&);
    const char* report;
  };
  const std::vector<Case> cases = {
      {"a code count that is neither", [](ReadFiles& f) { f.tabella[86].posizione = 0; },
       "sim: entry 86: the signal repetition's code count 0 is neither 4 nor 9 (0 needs a last "
       "metre of 0)\n"},
      {"a repetition ending at 0 with a count", [](ReadFiles& f) { f.tabella[86].fine = 0; },
       "sim: entry 86: the signal repetition ends at 0 m but has code count 9 instead of 0\n"},
      {"a repetition off the 50 m grid", [](ReadFiles& f) { f.tabella[86].inizio = 1510; },
       "sim: entry 86: the signal repetition from 1510 m to 18000 m does not lie on multiples "
       "of 50 m\n"},
      {"three equal starts",
       [](ReadFiles& f) {
         for (int e = 81; e <= 83; ++e) f.tabella[static_cast<size_t>(e)].inizio = 100;
       },
       "sim: entry 81: the kilometre references in entries 81 to 83 are not in the order that "
       "sorting them by start gives\n"},
  };
  for (const Case& c : cases) {
    ReadFiles f = test::read_values(file);
    c.danno(f);
    Report r;
    RecoveredLine l;
    RecoveredTrain t;
    recover_general(f, l, t, r);
    EXPECT_EQ(test::lines(r.items()), c.report) << c.nome;
  }
}

}  // namespace
}  // namespace compila
