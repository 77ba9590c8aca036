/*
 * Compiles small line texts held in memory and checks the statuses, cells, table entries and
 * geometry points that come out. The tests build a text with text() or repeat(), usually behind
 * the shared general part kGenerale, and pass it to compile_linea, which returns the state, the
 * sources, the result and the caption counter together. Two sums explain most of the numbers: the
 * extended length is the route length plus 7000, with one cell for every 50 of it, and a position
 * p falls in cell p / 50 + 1. Many tests are tables of named cases run in one loop, where
 * SCOPED_TRACE tells which row failed. A row compiles its own fresh state, so rows do not affect
 * one another.
 */
#include "compiler/line_compiler.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compile_failure.h"
#include "compiler/geometry.h"
#include "compiler/memorizza_dati.h"
#include "compiler/memory_source_texts.h"

namespace compila {
namespace {

// The compiled geometry as a table of points.
std::vector<TrackPoint> points(const CompileState& t) {
  return point_table(t.track_plan);
}

// The train text is here to be left alone: the exit tests check that it is still present after the
// line half has ended, with or without a fault.
const char* const kTreno = "[generale]\r\nnumero vetture, 7\r\n";

// Ends every line with CR LF, the last one included, so results can be joined with + and the next
// text starts on a line of its own.
std::string text(std::initializer_list<std::string_view> lines) {
  std::string s;
  for (std::string_view r : lines) {
    s += r;
    s += "\r\n";
  }
  return s;
}

// Route length 1000: L = 8000, N = 160, so 50 * N = 8000.
const std::string kGenerale = text({"[generale]", "lunghezza percorso,    1000", "[curve]"});

// Holds what one run leaves behind. `follows` is the returned value, true when the train half is
// to be compiled. `didascalie` starts at 0 here, yet runs without captions expect 80, so the line
// half sets the counter itself and does not rely on the caller's value.
struct LineCompilation {
  CompileState t;
  MemorySourceTexts sources;
  bool follows = false;
  int32_t didascalie = 0;
};

// Passing nullopt stands for a line text that does not exist, which differs from an empty one: the
// first gives status 101, the second 102. The two names are set before the call because the line
// half copies them into entries 85 and 86. With `create` at 0 no geometry is built and curve
// records are passed over.
LineCompilation compile_linea(std::optional<std::string> linea, int32_t create = 0) {
  LineCompilation c{CompileState{}, MemorySourceTexts(std::move(linea), kTreno)};
  c.t.nome_linea = "Linea";
  c.t.nome_treno = "Treno";
  c.t.crea_tracciato = create;
  c.follows = memorizza_linea(c.t, c.sources, c.didascalie);
  return c;
}

// Gives the same line several times, for tests that need a count of records or separators rather
// than their content.
std::string repeat(std::string_view riga, int times_) {
  std::string s;
  for (int n = 0; n < times_; ++n) {
    s += riga;
    s += "\r\n";
  }
  return s;
}

// ---- Exits ----------------------------------------------------------------------------

TEST(LineExits, MissingTextIsStatus101AndNothingElse) {
  // Even this earliest exit fills the names in entries 85 and 86, so both are expected although no
  // line was read.
  LineCompilation c = compile_linea(std::nullopt);
  EXPECT_EQ(c.t.codice_errore, 101);
  EXPECT_FALSE(c.follows);
  EXPECT_FALSE(c.t.route_created);
  EXPECT_TRUE(c.sources.present(TextRole::treno));
  EXPECT_EQ(c.t.tabella[85].nome, "Linea");
  EXPECT_EQ(c.t.tabella[86].nome, "Treno");
}

// Each row gives a text, the geometry switch and the exit expected from them. The beyond-the-cells
// rows come in pairs with last-place rows: the extended length is 8000, position 7900 is still
// accepted and 7901 gives status 15. Status 15 is the one fault in this table after which the
// train half still follows.
TEST(LineExits, EveryStatusWithItsExit) {
  struct Case {
    const char* nome;
    std::string linea;
    int32_t create;
    int32_t code;
    int32_t posizione;  // posizione_errore expected (0 when none is named)
    bool follows;
  };
  const std::string g = kGenerale;
  const Case cases[] = {
      {"normal end", g + "[fine]\r\n", 1, 0, 0, true},
      {"no [generale]", text({"preambolo", "sfondo uno, 1"}), 0, 102, 0, false},
      {"[generale] as last field", text({"preambolo", "[GENERALE]"}), 0, 102, 0, false},
      {"empty text", "", 0, 102, 0, false},
      {"length 1000000", text({"[generale]", "lunghezza percorso, 1000000", "[curve]"}), 0, 0, 0,
       true},
      {"length 1000001", text({"[generale]", "lunghezza percorso, 1000001", "[curve]"}), 0, 1, 0,
       false},
      {"negative length", text({"[generale]", "lunghezza percorso, -1", "[curve]"}), 0, 1, 0,
       false},
      {"repetition from", text({"[generale]", "ripetizione segnali 4 codici, 10, 1000", "[x]"}), 0,
       3, 0, false},
      {"repetition to", text({"[generale]", "ripetizione segnali 4 codici, 0, 1010", "[x]"}), 0, 4,
       0, false},
      {"repetition codes", text({"[generale]", "ripetizione segnali codici, 0, 1000", "[x]"}), 0, 5,
       0, false},
      {"curve without class", g + text({"curvad7,  100,  50", "[fine]"}), 1, 103, 0, false},
      {"curve ignored without geometry", g + text({"curvad7,  100,  50", "[fine]"}), 0, 0, 0, true},
      {"caption cell taken",
       g + text({"cartello_indicatore,  500,   (A)", "cartello_indicatore,  500,   (B)", "[fine]"}),
       0, 6, 500, false},
      {"gradient beyond the cells", g + text({"pendenza, 7901, 1", "[fine]"}), 0, 15, 7901, true},
      {"curve beyond the cells", g + text({"curvad4, 7901, 1", "[fine]"}), 1, 15, 7901, true},
      {"span beyond the cells", g + text({"montagna, 7901, 7950, 1", "[fine]"}), 0, 15, 7901, true},
      {"board beyond the cells",
       g + text({"indicatori_vmax,  7901,  140,  160,  160,  0,  ,  ,  ,  0", "[fine]"}), 0, 15,
       7901, true},
      {"caption beyond the cells", g + text({"cartello_indicatore,  7901,   (A)", "[fine]"}), 0, 15,
       7901, true},
      {"gradient at the last place", g + text({"pendenza, 7900, 1", "[fine]"}), 0, 0, 0, true},
      {"curve at the last place", g + text({"curvad4, 7900, 50", "[fine]"}), 1, 0, 0, true},
      {"board at the last place",
       g + text({"indicatori_vmax,  7900,  140,  160,  160,  0,  ,  ,  ,  0", "[fine]"}), 0, 0, 0,
       true},
      {"caption at the last place", g + text({"cartello_indicatore,  7900,   (A)", "[fine]"}), 0, 0,
       0, true},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.nome);
    LineCompilation c = compile_linea(test_case.linea, test_case.create);
    EXPECT_EQ(c.t.codice_errore, test_case.code);
    EXPECT_EQ(c.t.posizione_errore, test_case.posizione);
    EXPECT_EQ(c.follows, test_case.follows);
    // The line text is consumed on every one of these exits, good or bad, while the train text
    // stays for the second half.
    EXPECT_FALSE(c.sources.present(TextRole::linea));
    EXPECT_TRUE(c.sources.present(TextRole::treno));
    // The code held in the state and the last recorded diagnostic must agree, since the state
    // keeps one code and the listing is read from the diagnostics.
    if (test_case.code != 0) {
      ASSERT_FALSE(c.t.diagnostics.empty());
      EXPECT_EQ(c.t.diagnostics.back().code, test_case.code);
      EXPECT_EQ(c.t.diagnostics.back().source, StatusSource::linea);
    }
  }
}

// Status 15 stops the reading of records but not the closing steps. The gradient fill and the
// geometry are still brought to their ends, so the tables are complete for the train half that
// follows.
TEST(LineExits, BoundFailureEndsTheRouteButFinishesTheTables) {
  LineCompilation c = compile_linea(
      kGenerale + text({"pendenza, 0, 5", "pendenza, 7901, 1", "cartello_indicatore, 500, (A)"}),
      1);
  EXPECT_EQ(c.t.codice_errore, 15);
  EXPECT_TRUE(c.follows);
  EXPECT_EQ(c.t.percorso[11].tipo, 0);  // the caption after it is not read
  EXPECT_EQ(c.t.tabella[80].nome, "");
  EXPECT_EQ(c.t.percorso[157].pendenza, 105);  // tail filled to N - 3 with the gradient in force
  EXPECT_EQ(points(c.t)[7998].tipo, ValueType::real);
  EXPECT_EQ(c.t.diagnostics.back().riga, 5);
}

// The length 1000000 is accepted by itself, as the exit table shows without geometry. With
// geometry asked for, the curve at 999900 runs on for 100 points and brings the plan to its limit.
// Unlike status 15, this one ends the compilation: the train half does not follow.
TEST(LineExits, GeometryIndexAboveOneMillionIs103) {
  LineCompilation c = compile_linea(
      text({"[generale]", "lunghezza percorso, 1000000", "[curve]", "curvad4, 999900, 100"}), 1);
  EXPECT_EQ(c.t.codice_errore, 103);
  EXPECT_FALSE(c.follows);
  EXPECT_FALSE(c.sources.present(TextRole::linea));
}

// ---- General part ---------------------------------------------------------------------

const std::string kFullGenerale = text({
    "[generale]",
    "lunghezza percorso,    310000",
    "progressiva chilometrica uno,    0,    91000,    0",
    "progressiva chilometrica due,    75000,    -75000,    0",
    "progressiva chilometrica tre,    236000,    -236000,    0",
    "sfondo uno,    1",
    "sfondo due,    74200",
    "sfondo tre,    35600",
    "ripetizione segnali 4 codici,    0,    257000",
    "[curve]",
});

// Follows the values of a full general part to their places. The length 310000 gives 317000
// extended and 317000 / 50 = 6340 cells. Both tables hold one element more than their count,
// because index 0 is used as well: 6341 cells and 317001 points.
TEST(LineGeneral, ValuesGoToTheirEntries) {
  LineCompilation c = compile_linea(kFullGenerale + "[fine]\r\n", 1);
  ASSERT_EQ(c.t.codice_errore, 0);
  EXPECT_EQ(c.t.lunghezza_estesa, 317000);
  EXPECT_EQ(c.t.numero_celle, 6340);
  EXPECT_EQ(c.t.percorso.size(), 6341u);
  EXPECT_EQ(points(c.t).size(), 317001u);
  const auto& e = c.t.tabella;
  EXPECT_EQ(e[84].fine, 310000);
  // These three are already in their final order.
  EXPECT_EQ(e[81].inizio, 236000);
  // The kilometre references end with the highest start in entry 81 and the lowest in 83, so the
  // one written last in the text comes first here.
  EXPECT_EQ(e[81].fine, -236000);
  EXPECT_EQ(e[82].inizio, 75000);
  EXPECT_EQ(e[82].fine, -75000);
  EXPECT_EQ(e[83].inizio, 0);
  EXPECT_EQ(e[83].fine, 91000);
  EXPECT_EQ(e[83].posizione, 0);
  // Entry 85 carries the three sfondo values beside the line name, and entry 86 the signal
  // repetition beside the train name. Their number fields have different uses from those of a
  // caption entry, so check the entry before reading a field.
  EXPECT_EQ(e[85].inizio, 1);
  EXPECT_EQ(e[85].posizione, 74200);
  EXPECT_EQ(e[85].fine, 35600);
  EXPECT_EQ(e[85].nome, "Linea");
  EXPECT_EQ(e[86].inizio, 0);
  EXPECT_EQ(e[86].fine, 257000);
  EXPECT_EQ(e[86].posizione, 4);
  EXPECT_EQ(e[86].nome, "Treno");
  EXPECT_EQ(c.didascalie, 80);
  EXPECT_EQ(c.t.numero_montagne, 0);
}

// The first two points are tagged integer and the rest real, up to two before the extended length.
// For 317000 the last real point is 316998, and the two after it stay empty. On a route without
// curves y equals the index. When no geometry is asked for, a curve record creates no plan and
// raises no fault.
TEST(LineGeneral, GeometryTagsAndNoGeometryWhenNotAsked) {
  LineCompilation c = compile_linea(kFullGenerale + "[fine]\r\n", 1);
  const std::vector<TrackPoint> p = points(c.t);
  EXPECT_EQ(p[0].tipo, ValueType::integer);
  EXPECT_EQ(p[1].tipo, ValueType::integer);
  EXPECT_EQ(p[1].y, 1.0);
  EXPECT_EQ(p[2].tipo, ValueType::real);
  EXPECT_EQ(p[316998].tipo, ValueType::real);
  EXPECT_EQ(p[316998].y, 316998.0);
  EXPECT_EQ(p[316999].tipo, ValueType::empty);
  EXPECT_EQ(p[317000].tipo, ValueType::empty);

  LineCompilation without = compile_linea(kFullGenerale + "curvad4, 2000, 100\r\n[fine]\r\n", 0);
  EXPECT_EQ(without.t.codice_errore, 0);
  EXPECT_FALSE(without.t.track_plan.created);
  EXPECT_TRUE(points(without.t).empty());
}

// Shows which keywords mind their letter case: the route length is found in capitals, while
// sfondo, progressiva and ripetizione are not found when a letter of theirs changes case. A
// repetition whose end is 0 leaves its codes at 0. For "49" the result is 4, so one digit is taken
// and not the whole number.
TEST(LineGeneral, LetterCaseAndKeywords) {
  struct Case {
    const char* riga;
    int entry;  // 0: the three kilometre references, in whatever order they end
    int32_t VoceTabella::*field;
    int32_t expected;
  };
  const Case cases[] = {
      {"sfondo uno, 5", 85, &VoceTabella::inizio, 5},
      {"Sfondo uno, 5", 85, &VoceTabella::inizio, 0},
      {"sfondo UNO, 5", 85, &VoceTabella::inizio, 0},
      {"sfondo due, 5", 85, &VoceTabella::posizione, 5},
      {"sfondo tre, 5", 85, &VoceTabella::fine, 5},
      {"LUNGHEZZA del Percorso, 2000", 84, &VoceTabella::fine, 2000},
      {"progressiva uno, 50, 100, 1", 0, &VoceTabella::inizio, 50},
      {"Progressiva uno, 50, 100, 1", 0, &VoceTabella::inizio, 0},
      {"progressiva Due, 50, 100, 1", 0, &VoceTabella::inizio, 0},
      {"ripetizione segnali 9 codici, 100, 200", 86, &VoceTabella::posizione, 9},
      {"ripetizione segnali 49, 100, 200", 86, &VoceTabella::posizione, 4},
      {"ripetizione segnali 9 codici, 100, 0", 86, &VoceTabella::posizione, 0},
      {"ripetizione Segnali 9 codici, 100, 200", 86, &VoceTabella::posizione, 0},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.riga);
    LineCompilation c = compile_linea(
        text({"[generale]", "lunghezza percorso, 1000", test_case.riga, "[curve]", "[fine]"}));
    EXPECT_EQ(c.t.codice_errore, 0);
    const auto& e = c.t.tabella;
    // The references are reordered after reading, so the row cannot tell which entry will hold its
    // value. The other two hold 0 in the field, and the sum of the three is the value wherever it
    // ended.
    const int32_t value = test_case.entry != 0 ? e[test_case.entry].*test_case.field
                                               : e[81].*test_case.field + e[82].*test_case.field +
                                                     e[83].*test_case.field;
    EXPECT_EQ(value, test_case.expected);
  }
}

// A field led by a hyphen is skipped, even one with brackets, so it does not end the general part.
// The skipping has a limit of ten in a row: the eleventh such field is read as a record although
// it starts with a hyphen. Nine lines plus "-sfondo uno, 5" make ten, and the value 6 after them
// counts; ten lines before it make it the eleventh, and 5 counts.
TEST(LineGeneral, SectionHeadersAndSeparators) {
  struct Case {
    const char* nome;
    std::string generale;  // lines after "[generale]" and the route length
    int32_t sfondo_uno;
  };
  const Case cases[] = {
      {"any bracketed text ends it", text({"[qualsiasi cosa]", "sfondo uno, 5"}), 0},
      {"a bracket field led by a hyphen is skipped", text({" -[x]", "sfondo uno, 5", "[c]"}), 5},
      {"a hyphen field is skipped", text({"-- commento --", "sfondo uno, 5", "[c]"}), 5},
      {"ten separators are skipped",
       repeat("-", 9) + text({"-sfondo uno, 5", "sfondo uno, 6", "[c]"}), 6},
      {"the eleventh is read", repeat("-", 10) + text({"-sfondo uno, 5", "[c]"}), 5},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.nome);
    // The gradient after the tested lines shows that the general part ended where it should: cell
    // 100 holds 100 + 3 = 103 only if the route part was reached and read.
    LineCompilation c = compile_linea("[generale]\r\nlunghezza percorso, 1000\r\n" +
                                      test_case.generale + "pendenza, 0, 3\r\n[fine]\r\n");
    EXPECT_EQ(c.t.codice_errore, 0);
    EXPECT_EQ(c.t.tabella[85].inizio, test_case.sfondo_uno);
    EXPECT_EQ(c.t.percorso[100].pendenza, 103);  // the route part was read
  }
}

// All three starts are 0 here, as two references are not given, and the filled one ends in entry
// 81, not in 83. Its third value, 1, raises the end from 91000 to 91100.
TEST(LineGeneral, KilometreReferencesAreOrderedAfterTheGeneralPart) {
  LineCompilation c =
      compile_linea(text({"[generale]", "lunghezza percorso, 1000",
                          "progressiva chilometrica uno,    0,    91000,    1", "[curve]"}));
  EXPECT_EQ(c.t.codice_errore, 0);
  EXPECT_EQ(c.t.tabella[81].fine, 91100);
  EXPECT_EQ(c.t.tabella[83].fine, 0);
}

// Records before the header have no effect, so the 9 is not stored. The header is found in any
// letter case and with other text around it. A second route length replaces the first and sizes
// the tables again: 2000 + 7000 = 9000, which gives 180 cells and 9001 points.
TEST(LineGeneral, PreambleAndASecondRouteLength) {
  LineCompilation c =
      compile_linea(text({"titolo, 3", "sfondo uno, 9", "xx[Generale]xx",
                          "lunghezza percorso, 1000", "lunghezza percorso, 2000", "[curve]"}),
                    1);
  EXPECT_EQ(c.t.codice_errore, 0);
  EXPECT_EQ(c.t.tabella[85].inizio, 0);
  EXPECT_EQ(c.t.tabella[84].fine, 2000);
  EXPECT_EQ(c.t.numero_celle, 180);
  EXPECT_EQ(c.t.percorso.size(), 181u);
  EXPECT_EQ(points(c.t).size(), 9001u);
  EXPECT_EQ(points(c.t)[8998].tipo, ValueType::real);
}

// ---- Route part -----------------------------------------------------------------------

TEST(LineRoute, SeparatorsAndTheLastField) {
  struct Case {
    const char* nome;
    std::string percorso;
    uint8_t tail;  // gradient byte of the tail cells
  };
  const Case cases[] = {
      {"two separators skipped", text({"-a", "-b", "-pendenza, 0, 5"}), 105},
      {"one separator, then a hyphen field skipped", text({"-a", "-pendenza, 0, 5"}), 100},
      {"headers are no keywords", text({"[pendenze]", "Pendenza, 0, 5", "[fine]"}), 105},
      {"a complete record ends the text", "pendenza, 0, 5", 105},
      {"a keyword alone at the end is not read", text({"pendenza, 0, 5", "pendenza"}), 105},
      {"a separator at the end is not read", text({"pendenza, 0, 5", "-"}), 105},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.nome);
    LineCompilation c = compile_linea(kGenerale + test_case.percorso);
    EXPECT_EQ(c.t.codice_errore, 0);
    EXPECT_EQ(c.t.percorso[157].pendenza, test_case.tail);
  }
}

// A gradient holds from cell position / 50 on: the one at 30400 starts at cell 608, and cells up
// to 607 keep the value before it. The last gradient is carried to N - 3, here 6337, and the three
// cells after that stay 0, which is not the byte for level track.
TEST(LineRoute, EmbeddedGradientsFillEveryCell) {
  LineCompilation c = compile_linea(
      kFullGenerale +
      text({"[pendenze]", "pendenza,   0,    0", "pendenza,  30400,   6", "pendenza,  34000,   10",
            "pendenza,  46500,   0", "pendenza,  53200,   -10", "pendenza,  55200,   -16",
            "pendenza,  55700,   -18", "pendenza,  56100,   -10", "pendenza,  67200,   0",
            "[fine]"}));
  ASSERT_EQ(c.t.codice_errore, 0);
  struct TestStretch {
    int first;
    int last_one;
    uint8_t value;
  };
  const TestStretch stretches[] = {
      {0, 607, 100},    {608, 679, 106},  {680, 929, 110},  {930, 1063, 100},  {1064, 1103, 90},
      {1104, 1113, 84}, {1114, 1121, 82}, {1122, 1343, 90}, {1344, 6337, 100}, {6338, 6340, 0}};
  // `waiting` is the first cell not yet covered. It proves that the listed stretches join without
  // gap or overlap, and after the loop that they cover all 6341 cells.
  int waiting = 0;
  for (const TestStretch& tr : stretches) {
    ASSERT_EQ(tr.first, waiting);
    for (int k = tr.first; k <= tr.last_one; ++k) {
      ASSERT_EQ(c.t.percorso[k].pendenza, tr.value) << "cell " << k;
    }
    waiting = tr.last_one + 1;
  }
  EXPECT_EQ(waiting, 6341);
}

// The byte is the gradient plus 100, so -100 gives 0 and 155 gives 255, the two ends of the range.
// A record writes the gradient in force before it, at least one cell even when its position lies
// behind the fill. After 500 the fill stands at cell 10; the record at 200 writes that cell with
// 101, and its own 102 starts at 11.
TEST(LineRoute, GradientByteAndOddRecords) {
  struct Case {
    const char* nome;
    std::string percorso;
    int cell;
    uint8_t expected;
  };
  const Case cases[] = {
      {"-10", text({"pendenza, 0, -10", "pendenza, 100, 0"}), 1, 90},
      {"-100", text({"pendenza, 0, -100", "pendenza, 100, 0"}), 1, 0},
      {"155", text({"pendenza, 0, 155", "pendenza, 100, 0"}), 1, 255},
      {"before the first record", text({"pendenza, 100, 7"}), 1, 100},
      {"out of order writes one cell", text({"pendenza, 500, 1", "pendenza, 200, 2"}), 10, 101},
      {"out of order, then the next", text({"pendenza, 500, 1", "pendenza, 200, 2"}), 11, 102},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.nome);
    LineCompilation c = compile_linea(kGenerale + test_case.percorso);
    EXPECT_EQ(c.t.codice_errore, 0);
    EXPECT_EQ(c.t.percorso[test_case.cell].pendenza, test_case.expected);
  }
}

// Records crowding the last cells push the fill, one cell per record, up to the last cell;
// one more cell, by a record or by the tail, lies beyond the table.
TEST(LineRoute, GradientFillBeyondTheTableIsAReadingFailure) {
  // Length 0 gives 7000 extended, 140 cells and a last index of 140. The first record fills up to
  // 137, the second and third write 138 and 139, and the tail writes 140. With a fourth record the
  // tail would need cell 141, and with a fifth the record itself would.
  const std::string generale = text({"[generale]", "lunghezza percorso, 0", "[x]"});
  LineCompilation c = compile_linea(generale + repeat("pendenza, 6900, 1", 3));
  EXPECT_EQ(c.t.codice_errore, 0);
  ASSERT_EQ(c.t.percorso.size(), 141u);
  EXPECT_EQ(c.t.percorso[137].pendenza, 100);
  EXPECT_EQ(c.t.percorso[138].pendenza, 101);
  EXPECT_EQ(c.t.percorso[140].pendenza, 101);
  for (const int record : {4, 5}) {
    SCOPED_TRACE(record);
    // This failure leaves memorizza_linea as an exception, not as a status in the state.
    // compile_sources is where it is turned into one.
    EXPECT_THROW(compile_linea(generale + repeat("pendenza, 6900, 1", record)), CompileFailure);
  }
}

// Every point of a curve turns the heading by atan(k), so 100 points turn it by 100 times that. In
// "curvad51" class 1 wins although 5 is written first, so the order of the digits in the word does
// not decide. The last row starts at 150 while the plan has already reached 200: the part behind
// is not turned again, and 100 + 50 = 150 points count.
TEST(LineRoute, CurvesTurnTheGeometry) {
  const double k = 0.001;
  struct Case {
    const char* nome;
    std::string curve;
    double direction;  // heading from +y, clockwise, after the curves
  };
  const Case cases[] = {
      {"right", "curvad4, 100, 100\r\n", 100 * std::atan(k)},
      {"left", "curvaS4, 100, 100\r\n", -100 * std::atan(k)},
      {"first class digit", "curvad45, 100, 100\r\n", 100 * std::atan(k)},
      {"class 1 before 5", "curvad51, 100, 100\r\n", 100 * std::atan(0.0001)},
      {"start behind the current point", "curvad4, 100, 100\r\ncurvad4, 150, 100\r\n",
       150 * std::atan(k)},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.nome);
    LineCompilation c = compile_linea(kGenerale + test_case.curve, 1);
    ASSERT_EQ(c.t.codice_errore, 0);
    const std::vector<TrackPoint> p = points(c.t);
    // Points 7997 and 7998 are the last two real ones, so their difference is the final heading.
    // The arguments are x before y because the angle is measured from +y.
    EXPECT_NEAR(std::atan2(p[7998].x - p[7997].x, p[7998].y - p[7997].y), test_case.direction,
                1e-12);
    EXPECT_EQ(p[100].x, 0.0);  // straight up to the start
    EXPECT_EQ(p[7999].tipo, ValueType::empty);
  }
}

// The caption at 1100 falls inside the span from 1000 to 1700, in cell 1100 / 50 + 1 = 23, and
// takes over a cell that held only a filler. A filler therefore does not count as taken, unlike a
// cell with another sign. The board at 7900 uses cell 159, and its speed 140 is stored as 140 * 20
// = 2800.
TEST(LineRoute, SpansAndBoardsGoToTheirStores) {
  LineCompilation c = compile_linea(
      kGenerale + text({"montagna,   1000,  1700,  11", "cartello_indicatore,  1100,   (A)",
                        "indicatori_vmax,  7900,  140,  160,  160,  2,  ,  ,  ,  0"}));
  ASSERT_EQ(c.t.codice_errore, 0);
  EXPECT_EQ(c.t.numero_montagne, 1);
  EXPECT_EQ(c.t.percorso[20].montagna, 1);
  EXPECT_EQ(c.t.percorso[33].montagna, 1);
  EXPECT_EQ(c.t.percorso[27].tipo, cell_kind::montagna_filler);
  // A caption replaces a montagna filler.
  EXPECT_EQ(c.t.percorso[23].tipo, cell_kind::cartello);
  EXPECT_EQ(c.t.percorso[23].valore_1, 80);
  EXPECT_EQ(c.t.percorso[159].tipo, cell_kind::indicatore_v_max);
  EXPECT_EQ(c.t.percorso[159].valore_1, 2800);
  EXPECT_EQ(c.t.percorso[159].valore_4, 20);
}

// A record refused by its store ends the whole line half at once, with no tail fill and no train
// half, unlike status 15. Eighty equal spans are accepted, so repeated spans count one by one, and
// the 81st is refused.
TEST(LineRoute, RejectedStoreEndsTheLineText) {
  struct Case {
    const char* nome;
    std::string percorso;
    int32_t code;
    int32_t posizione;
  };
  const Case cases[] = {
      {"board on a sign",
       text({"cartello_indicatore,  900,   (A)",
             "indicatori_vmax,  900,  140,  160,  160,  0,  ,  ,  ,  0", "pendenza, 0, 5"}),
       21, 900},
      {"81st span", repeat("montagna, 100, 200, 1", 80) + text({"montagna, 300, 400, 1"}), 26, 300},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.nome);
    LineCompilation c = compile_linea(kGenerale + test_case.percorso);
    EXPECT_EQ(c.t.codice_errore, test_case.code);
    EXPECT_EQ(c.t.posizione_errore, test_case.posizione);
    EXPECT_EQ(c.t.diagnostics.back().posizione, test_case.posizione);
    EXPECT_EQ(c.t.diagnostics.back().riga, 4 + (test_case.code == 21 ? 1 : 80));
    EXPECT_FALSE(c.follows);
    EXPECT_FALSE(c.sources.present(TextRole::linea));
    EXPECT_EQ(c.t.percorso[100].pendenza, 0);  // no tail fill
  }
}

// Captions take table entries downwards from 80, and the cell keeps the entry number in valore_1.
// After two captions the next free entry is 78. The text is stored with its brackets and its
// padding spaces.
TEST(LineRoute, SignCaptions) {
  LineCompilation c = compile_linea(
      kFullGenerale +
      text({"[indicazioni]", "cartello_indicatore,  68500,   (PONTE          )(FIUME ZEMBRIOLA)",
            "cartello_indicatore,  76400,   (BIVIO     )(MARSEGA   )"}));
  ASSERT_EQ(c.t.codice_errore, 0);
  EXPECT_EQ(c.t.percorso[1371].tipo, cell_kind::cartello);
  EXPECT_EQ(c.t.percorso[1371].valore_1, 80);
  EXPECT_EQ(c.t.tabella[80].nome, "(PONTE          )(FIUME ZEMBRIOLA)");
  EXPECT_EQ(c.t.percorso[1529].valore_1, 79);
  EXPECT_EQ(c.t.tabella[79].nome, "(BIVIO     )(MARSEGA   )");
  EXPECT_EQ(c.t.tabella[79].inizio, 0);
  EXPECT_EQ(c.didascalie, 78);
}

// Captions use entries 80 down to 1, so the counter reaches 0 when all are used, which is still a
// normal end. They stand 50 apart so that each has its own cell. The 81st, at 100 + 50 * 80 =
// 4100, is refused before its cell or entry 0 is written.
TEST(LineRoute, EightyCaptionsAndNoMore) {
  std::string lines;
  for (int n = 0; n < 81; ++n) {
    lines += "cartello_indicatore, " + std::to_string(100 + 50 * n) + ", (C" + std::to_string(n) +
             ")\r\n";
  }
  const std::string generale = text({"[generale]", "lunghezza percorso, 10000", "[x]"});
  // The 80 captions that fit.
  LineCompilation eighty = compile_linea(generale + lines.substr(0, lines.rfind("cartello")));
  EXPECT_EQ(eighty.t.codice_errore, 0);
  EXPECT_TRUE(eighty.follows);
  EXPECT_EQ(eighty.didascalie, 0);
  EXPECT_EQ(eighty.t.tabella[1].nome, "(C79)");
  EXPECT_EQ(eighty.t.percorso[cell_of(100 + 50 * 79)].valore_1, 1);

  LineCompilation too_many = compile_linea(generale + lines + "pendenza, 0, 5\r\n");
  EXPECT_EQ(too_many.t.codice_errore, 27);
  EXPECT_EQ(too_many.t.posizione_errore, 4100);
  EXPECT_FALSE(too_many.follows);
  EXPECT_FALSE(too_many.sources.present(TextRole::linea));
  EXPECT_EQ(too_many.t.percorso[cell_of(4100)].tipo, 0);
  EXPECT_EQ(too_many.t.tabella[0].nome, "");
  EXPECT_EQ(too_many.t.percorso[10].pendenza, 0);  // no tail fill after this exit
}

}  // namespace
}  // namespace compila
