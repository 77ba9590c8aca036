// What no text can reproduce: each damage to a small compiled scenario, and its report.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "inspect/recover.h"
#include "testing/recover_support.h"

namespace compila {
namespace {

// The cells go by 50 m steps from cell 1 at 0 m, so cell c stands at (c - 1) * 50 m: cell 300 is
// at 14950 m. The length of 20000 m gives 541 cells, numbered 0 to 540, which run on past the end
// of the route to 26950 m. The expected reports below quote these cells and metres, so a change to
// either text must be followed there.
const char* const kLinea =
    "[generale]\r\nlunghezza percorso,    20000\r\n"
    "progressiva chilometrica uno,    0,    5000,    0\r\n"
    "ripetizione segnali 4 codici,    0,    15000\r\n[curve]\r\n"
    "curvad4,  3000,  200\r\ncurvas2,  3100,  400\r\n[pendenze]\r\npendenza,   0,    2\r\n"
    "pendenza,  8000,   -4\r\n[montagne]\r\nmontagna,   5000,  6000,  11\r\n[cartelli]\r\n"
    "indicatori_vmax,  2000,  100,  110,  120,  1,  ,  ,  ,  0\r\n[indicazioni]\r\n"
    "cartello_indicatore,  9000,   (PONTE)(FIUME)\r\n[fine]\r\n";
// The places that the cases lean on: the signal at 4000 m lies in cell 81, since 80 * 50 = 4000.
// BETA, 600 m long around 12000 m, has the area 11700 to 12300 m, which one case stretches to
// 12320 m. ALFA is first and only 400 m long, so it cannot keep a fifth value.
const char* const kTreno =
    "[generale]\r\nnumero vetture,    4\r\n[aderenze]\r\naderenza,   0,    90\r\n"
    "[vel_limite]\r\nvelocita,       0,   100\r\n[stazioni]\r\n"
    "stazione,    1000,  2,  400,  0, 0, 0,  1,1,0,  4,1,1,    1,  13,41, 0, ALFA\r\n"
    "stazione,   12000, 12,  600,  0, 0, 0,  1,1,0,  4,1,1,    0,   0, 0, 0, BETA\r\n"
    "[rallentamenti]\r\nrallentamento,   7000,    50,  300, 0,  1,  50\r\n"
    "[segnali]\r\nsegnale,   4000,   2, 4, 0,  0, 0,    2,  1,0,0, 0\r\n[fine]\r\n";

// `danno` changes the decoded values, not the bytes, so a case can set one field without knowing
// the file layout.
struct Case {
  const char* nome;
  std::function<void(ReadFiles&)> danno;
  const char* report;  // the first report
};

// Each case takes the same compiled scenario, damages it in one respect, and expects recovery to
// name the place and still return texts that compile. The prefix of a report tells the file: dat
// for the route cells, sim for the table, geo for the geometry.
TEST(RecoverCases, WhatNoTextReproducesIsReportedWhereItLies) {
  const test::ThreeFiles file = test::compile_text_pair(kLinea, kTreno);
  // A fixture that did not compile would make every case below fail for a reason that has nothing
  // to do with its damage.
  ASSERT_EQ(file.codice_errore, 0);
  // Cell 300 serves several cases because it is out of the way: at 14950 m it lies beyond BETA's
  // area, which ends at 12300 m, and before the end of the route at 20000 m.
  const std::vector<Case> cases = {
      {"a kind no record writes", [](ReadFiles& f) { f.percorso[300].tipo = 7; },
       "dat: cell 300 (14950 m): cell kind 7 is written by no record"},
      {"a time on a free cell", [](ReadFiles& f) { f.percorso[300].tempo = 5; },
       "dat: cell 300 (14950 m): tempo is 5 in the file but the recovered texts give 0"},
      {"a mark no aspect gives", [](ReadFiles& f) { f.percorso[79].preavviso = 84; },
       "dat: cell 79 (3900 m): the approach mark 84 fits no aspect of the signal in cell 81"},
      {"a filler before any span could give it", [](ReadFiles& f) { f.percorso[2].tipo = 11; },
       "dat: cell 2 (50 m): recover found no span that gives a montagna filler this near the "
       "start of the route"},
      {"a slowdown end without its start", [](ReadFiles& f) { f.percorso[300].tipo = 2; },
       "dat: cell 300 (14950 m): the slowdown end belongs to no slowdown that its values and "
       "place fit"},
      {"a point in cell 1", [](ReadFiles& f) { f.percorso[1].tipo = 12; },
       "dat: cell 1 (0 m): an abbattimento point with a value in cell 1 stops the compilation "
       "(error 1250)"},
      {"a station off the 50 m grid", [](ReadFiles& f) { f.tabella[2].posizione += 10; },
       "sim: entry 2: station 2 (\"BETA\") stands at 12010 m, not a multiple of 50 m"},
      {"a station area no length gives", [](ReadFiles& f) { f.tabella[2].fine += 20; },
       "sim: entry 2: station 2 (\"BETA\"): no length that is a multiple of 100 m gives the "
       "station area 11700 to 12320 m of kind 12 with extension flag 0"},
      {"a fifth value that a short station drops", [](ReadFiles& f) { f.tabella[1].opzione_e = 1; },
       "sim: entry 1: station 1 (\"ALFA\"): the fifth value 1 is kept only by a station after "
       "the first that is 600 m long or more"},
      {"a name with a comma", [](ReadFiles& f) { f.tabella[2].nome = "BE,TA"; },
       "sim: entry 2: station 2 (\"BE,TA\"): the name holds a comma, so no text field gives it"},
      {"a caption with a blank at its end", [](ReadFiles& f) { f.tabella[80].nome = "(PONTE) "; },
       "sim: entry 80: the caption \"(PONTE) \" begins or ends with a blank, so no text field "
       "gives it"},
      {"a repetition code count", [](ReadFiles& f) { f.tabella[86].posizione = 7; },
       "sim: entry 86: the signal repetition's code count 7 is neither 4 nor 9"},
      {"another line name", [](ReadFiles& f) { f.tabella[85].nome = "Monte"; },
       "sim: entry 85: the line name \"Monte\" is not the one given, \"Valle\""},
      {"a route length that does not fit the cells",
       [](ReadFiles& f) { f.tabella[84].fine = 30000; },
       "sim: entry 84: the route length 30000 m does not give the 541 route cells of the "
       "route-cell file; the line text takes 20000 m from the cells"},
      {"references out of order",
       [](ReadFiles& f) {
         std::swap(f.tabella[81], f.tabella[83]);
         f.tabella[81].inizio = -50;
       },
       "sim: entry 81: the kilometre references in entries 81 to 83 are not in the order that "
       "sorting them by start gives"},
      {"a step of no curve class",
       [](ReadFiles& f) {
         // A shift of 1e-9 is enough to be reported: the reader does not round a step to the
         // nearest curve class, as a rounded step would not compile back to the same bits.
         test::change_geometry(f, [](DecodedTrack& g) { g.x[3050].real += 1e-9; });
       },
       "geo: point 3050: the step to this point is neither straight nor the turn of any of the "
       "six curve classes"},
      {"a geometry that stops early",
       [](ReadFiles& f) {
         // Both coordinates are emptied and the number of points stays as it was, so the report
         // comes from the empty points and not from a shorter file. The loop takes its bound from
         // `x` and relies on `y` being as long.
         test::change_geometry(f, [](DecodedTrack& g) {
           for (size_t i = 20000; i < g.x.size(); ++i) {
             g.x[i] = {};
             g.y[i] = {};
           }
         });
       },
       "geo: point 20000: the geometry is empty from this point on, before the end of the "
       "route"},
      {"a mark that no signal or stop writes", [](ReadFiles& f) { f.percorso[200].preavviso = 55; },
       "dat: cell 200 (9950 m): recover found no signal or station stop that writes the "
       "approach mark 55"},
      {"marks of two signals that no order of their records gives",
       [](ReadFiles& f) {
         // A second signal in cell 83 (aspect 4): cell 79 keeps the first one's mark, cell
         // 77 the second's, so each would have to come after the other.
         f.percorso[83].tipo = cell_kind::segnale;
         f.percorso[83].valore_4 = 4;
         // These marks belong to the second signal and stand 2, 6 and 8 cells before its cell 83.
         // Cell 79, 4 cells before it, is left alone and keeps the mark 81 of the first signal,
         // which is the contradiction the report names.
         f.percorso[81].preavviso = 41;
         f.percorso[77].preavviso = 43;
         f.percorso[75].preavviso = 44;
       },
       "dat: cell 79 (3900 m): recover found no order of the signal and station records that "
       "leaves the approach mark 81 in this cell"},
      {"a free cell where the finishing pass places a point",
       [](ReadFiles& f) { f.percorso[136] = {}; },
       "dat: cell 136 (6750 m): recover found no abbattimento records with which the "
       "finishing pass leaves this cell as the file has it: the pass places a point here"},
      {"a mark in a cell too near the end for a record",
       [](ReadFiles& f) { f.percorso[539].tipo = cell_kind::abbattimento_without_value; },
       "dat: cell 539 (26900 m): recover found no record for this abbattimento point: a "
       "record's position + 100 m would lie beyond the route cells, and the finishing pass "
       "does not place it"},
      {"an empty entry among the stations", [](ReadFiles& f) { f.tabella[1] = {}; },
       "sim: entry 1: recover found no station record for entry 1, which lies among the "
       "stations but holds none"},
      {"more captions than signs and stops",
       [](ReadFiles& f) {
         // A station stop can cover the sign of a caption, so a caption without a visible sign is
         // not wrong in itself. Three are added, more than the two stations can account for.
         for (size_t e : {79, 78, 77}) f.tabella[e].nome = "(X)";
       },
       "sim: entry 77: recover found no sign for caption entry 77: no sign names it, and every "
       "station stop left covers another or a board"},
  };
  for (const Case& c : cases) {
    // Decoded afresh for each case, so that no damage carries over into the next.
    ReadFiles f = test::read_values(file);
    c.danno(f);
    // The names must be those the fixture was compiled with; any other would add a report on entry
    // 85 or on the train name to each case.
    const RecoveredTexts r = recover_scenario(f, "Valle", "R 1", "prova");
    const std::string lines = test::lines(r);
    // Only the first report is compared, since one damage may bring others after it. With a single
    // line and no line break, find gives npos and substr takes the whole string.
    EXPECT_EQ(lines.substr(0, lines.find('\n')), c.report) << c.nome << "\n" << lines;
    // Everything else still comes back: the texts are there and compile.
    EXPECT_EQ(test::compile_text_pair(r.linea, r.treno).sim.size() > 0, true) << c.nome;
  }
}

// Hand-made files that texts can give after all: each comes back exact.
TEST(RecoverCases, HandMadeFilesThatTextsGiveComeBackExact) {
  // The same fixture as above, but the edits here are ones that some pair of texts can produce, so
  // the expected list of reports is empty.
  const test::ThreeFiles file = test::compile_text_pair(kLinea, kTreno);
  const std::vector<std::pair<const char*, std::function<void(ReadFiles&)>>> cases = {
      // Records at 50 m after the others push the fills into the last cells.
      {"a gradient in the last cell", [](ReadFiles& f) { f.percorso.back().pendenza = 7; }},
      {"speeds in the last three cells",
       [](ReadFiles& f) {
         // `k` counts back from the end: with 541 cells, 1 to 3 are cells 540, 539 and 538.
         for (size_t k = 1; k <= 3; ++k) f.percorso[f.percorso.size() - k].velocita = 9;
       }},
      {"an adhesion in the cell before the last",
       [](ReadFiles& f) { f.percorso[f.percorso.size() - 2].aderenza = 3; }},
  };
  for (const auto& [nome, danno] : cases) {
    ReadFiles f = test::read_values(file);
    danno(f);
    const RecoveredTexts r = recover_scenario(f, "Valle", "R 1", "prova");
    // An empty list means that recovery's own comparison found nothing, in the table and the
    // geometry as well as in the cells.
    EXPECT_EQ(test::lines(r), "") << nome;
    // Compiles and decodes the texts once more, so that the check of the cells does not rest on
    // the comparison inside recover_scenario.
    const ReadFiles after = test::read_values(test::compile_text_pair(r.linea, r.treno));
    // Has to stop the test: the loop below indexes both lists with the same `c`.
    ASSERT_EQ(after.percorso.size(), f.percorso.size()) << nome;
    for (size_t c = 0; c < f.percorso.size(); ++c) {
      const CellaPercorso& a = f.percorso[c];
      const CellaPercorso& b = after.percorso[c];
      // Compared field by field against the edited values, not the fixture's, so an edit that
      // recovery dropped without a word shows up here with its cell.
      EXPECT_TRUE(a.tipo == b.tipo && a.valore_1 == b.valore_1 && a.valore_2 == b.valore_2 &&
                  a.valore_3 == b.valore_3 && a.valore_4 == b.valore_4 && a.tempo == b.tempo &&
                  a.preavviso == b.preavviso && a.montagna == b.montagna &&
                  a.velocita == b.velocita && a.pendenza == b.pendenza && a.aderenza == b.aderenza)
          << nome << ", cell " << c;
    }
  }
}

// The ground the damage cases stand on: as the untouched fixture gives no report, a report in
// those cases comes from the damage.
TEST(RecoverCases, TheUndamagedFixtureComesBackExact) {
  const test::ThreeFiles file = test::compile_text_pair(kLinea, kTreno);
  const RecoveredTexts r = recover_scenario(test::read_values(file), "Valle", "R 1", "prova");
  EXPECT_EQ(test::lines(r), "");
  const test::ThreeFiles after = test::compile_text_pair(r.linea, r.treno);
  // Unlike the test before, this compares the compiled files themselves, not the values decoded
  // from them.
  EXPECT_TRUE(after.dat == file.dat && after.sim == file.sim && after.geometry == file.geometry);
}

}  // namespace
}  // namespace compila
