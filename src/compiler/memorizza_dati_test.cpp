/*
 * Compiles small texts held in memory from start to end and checks what the compilation leaves
 * behind: the final status, the recorded diagnostics, some table entries, and which of the two
 * texts is still present. Every case starts from a fresh state and fresh sources, because a
 * compilation fills the first and removes texts from the second. The train text doubles as a
 * probe: its removal, and the value it puts in the table, show that the train half ran.
 */
#include "compiler/memorizza_dati.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "compiler/memory_source_texts.h"
#include "compiler/status_messages.h"

namespace compila {
namespace {

// Its 7 ends up in `tabella[84].posizione`, which the test of the train half reads as proof that
// this text was compiled.
const char* const kTreno = "[generale]\r\nnumero vetture, 7\r\n";
const char* const kGenerale = "[generale]\r\nlunghezza percorso,    1000\r\n[curve]\r\n";

// Keeps the sources next to the state, so that a test can still ask which texts survived.
struct Outcome {
  CompileState t;
  MemorySourceTexts sources;
};

// Compiles `linea` with the fixed train text. `create` has to reach `crea_tracciato` before the
// call, since it decides whether the geometry is built; 0 leaves it out.
Outcome compila(std::string linea, int32_t create = 0) {
  Outcome e{CompileState{}, MemorySourceTexts(std::move(linea), kTreno)};
  e.t.crea_tracciato = create;
  memorizza_dati(e.t, e.sources);
  return e;
}

// Every reading failure, from either kind of fault, is status 25 at the line where it
// happened, and leaves no source text behind.
TEST(MemorizzaDati, ReadingFailuresBecomeStatus25) {
  struct Case {
    const char* nome;
    std::string linea;
    int32_t create;
    // The tests compare it with the line of the last diagnostic.
    int riga;  // 0: not checked
  };
  const std::string g = kGenerale;
  const Case cases[] = {
      {"number out of range", g + "pendenza, 100, 1\r\npendenza, 99999999999, 1\r\n", 0, 5},
      {"record cut short", g + "indicatori_vmax, 900, 140, 160\r\n", 0, 0},
      {"route record before the route length",
       "[generale]\r\n[curve]\r\nlunghezza percorso, 1000\r\npendenza, 100, 1\r\n[fine]\r\n", 0, 2},
      {"no route length at all", "[generale]\r\nsfondo uno, 1\r\n[curve]\r\n[fine]\r\n", 0, 0},
      {"no route length, geometry asked", "[generale]\r\n[curve]\r\n[fine]\r\n", 1, 0},
      {"two separators end the general part",
       "[generale]\r\nlunghezza percorso, 1000\r\n- a -\r\n- b -\r\n", 0, 0},
      {"curve ending beyond the last point", g + "curvad4, 7000, 2000\r\n[fine]\r\n", 1, 4},
      {"board value beyond 16 bits", g + "indicatori_vmax, 900, 2000, 0, 0, 0, 0, 0, 0, 0\r\n", 0,
       4},
      {"span beyond the cells", g + "montagna, 7800, 9000, 1\r\n", 0, 4},
      {"caption before the first cell", g + "cartello_indicatore, -100, (X)\r\n[fine]\r\n", 0, 4},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.nome);
    Outcome e = compila(test_case.linea, test_case.create);
    EXPECT_EQ(e.t.codice_errore, 25);
    EXPECT_FALSE(e.sources.present(TextRole::linea));
    EXPECT_FALSE(e.sources.present(TextRole::treno));
    // Has to stop the test here when the list is empty, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(e.t.diagnostics.empty());
    EXPECT_EQ(e.t.diagnostics.back().code, 25);
    EXPECT_EQ(e.t.diagnostics.back().source, StatusSource::linea);
    if (test_case.riga != 0) {
      EXPECT_EQ(e.t.diagnostics.back().riga, test_case.riga);
    }
    EXPECT_FALSE(e.t.diagnostics.back().detail.empty()) << "no reason kept";
  }
}

// The reason of a reading failure is kept with its status for the author.
TEST(MemorizzaDati, AReadingFailureKeepsItsReason) {
  const std::string g = kGenerale;
  // The board record holds 900, 140 and 160, so its fourth value is the one the text ends before.
  // That message names the value in its own words, while the first gets the name as a prefix from
  // the diagnostic's field.
  const std::pair<std::string, std::string> cases[] = {
      {g + "pendenza, 99999999999, 1\r\n",
       "gradient value 1, position: the number 99999999999 does not fit a 32-bit field"},
      {g + "indicatori_vmax, 900, 140, 160\r\n",
       "the text ends before speed-limit board value 4, vcs"},
      {"[generale]\r\n[curve]\r\npendenza, 100, 1\r\n",
       "the line text has no route length (\"lunghezza percorso\") before its route part"},
  };
  for (const auto& [linea, reason] : cases) {
    Outcome e = compila(linea, 0);
    ASSERT_FALSE(e.t.diagnostics.empty());
    // The whole text is compared: it carries neither the status code nor the line, which a caller
    // has to take from the diagnostic itself.
    EXPECT_EQ(status_text(e.t.diagnostics.back()), reason);
  }
}

// A value that a rule refuses names its field and stands at its column; a gradient or a
// speed that its byte cannot hold is refused rather than wrapped.
TEST(MemorizzaDati, ARefusedValueNamesItsFieldAndColumn) {
  const std::string g = kGenerale;
  struct Case {
    std::string linea;
    std::string treno;
    int32_t code;
    StatusSource source;
    int riga;
    int column;
    // One past the last byte of the value, so `end_column` minus `column` is its length.
    int end_column;
    std::string message;
  };
  // Columns count from 1. In the first case the keyword fills columns 1 to 18, the comma is 19 and
  // the space 20, so -5900 starts at 21 and its five bytes end before 26. The gradient cases sit
  // just outside both ends of a range of 256 values, -100 to 155, as many as one byte can tell
  // apart.
  const Case cases[] = {
      {"[generale]\r\nlunghezza percorso, -5900\r\n", kTreno, 1, StatusSource::linea, 2, 21, 26,
       "route length value 1, length: -5900 m is outside its range (from 0 to 1000000 m): the "
       "compilation refuses the record with status 1"},
      {"[generale]\r\nripetizione segnali 4 codici, 100, 2025\r\n", kTreno, 4, StatusSource::linea,
       2, 36, 40, "signal repetition value 2, to: 2025 is not a multiple of 50"},
      {g + "pendenza, 0, -101\r\n", kTreno, 25, StatusSource::linea, 4, 14, 18,
       "gradient value 2, gradient: -101 per mille is outside its range (from -100 to 155 per "
       "mille): the compilation refuses the record with status 25"},
      {g + "pendenza, 0, 156\r\n", kTreno, 25, StatusSource::linea, 4, 14, 17,
       "gradient value 2, gradient: 156 per mille is outside its range (from -100 to 155 per "
       "mille): the compilation refuses the record with status 25"},
      {g, "[generale]\r\nvelocita, 0, 1278\r\n", 25, StatusSource::treno, 2, 14, 18,
       "speed limit value 2, speed: 1278 km/h is outside its range (from 0 to 1277 km/h): the "
       "compilation refuses the record with status 25"},
      {g, "[generale]\r\nvelocita, 0, -1\r\n", 25, StatusSource::treno, 2, 14, 16,
       "speed limit value 2, speed: -1 km/h is outside its range (from 0 to 1277 km/h): the "
       "compilation refuses the record with status 25"},
      // Found after the whole train text, the fault stands at the reference's own line.
      {"[generale]\r\nlunghezza percorso, 1000\r\nprogressiva chilometrica due, 1010, 0, 0\r\n"
       "[curve]\r\n",
       kTreno, 2, StatusSource::linea, 3, 31, 35,
       "kilometre reference 2 value 1, start: 1010 is not a multiple of 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Built here and not through the helper, because some of these faults are in the train text.
    Outcome e{CompileState{}, MemorySourceTexts(c.linea, c.treno)};
    memorizza_dati(e.t, e.sources);
    EXPECT_EQ(e.t.codice_errore, c.code);
    // One fault gives exactly one status, so back() below is also the first.
    ASSERT_EQ(e.t.diagnostics.size(), 1u);
    const RecordedStatus& d = e.t.diagnostics.back();
    EXPECT_EQ(d.source, c.source);
    EXPECT_EQ(d.riga, c.riga);
    EXPECT_EQ(d.column, c.column);
    EXPECT_EQ(d.end_column, c.end_column);
    EXPECT_EQ(status_text(d), c.message);
    // The message has to open with the stored field name, so that the two cannot drift apart.
    EXPECT_EQ(status_text(d).substr(0, d.field.size()), d.field);
  }
}

// Exits that end the compilation in the line half leave the train text where it is.
TEST(MemorizzaDati, LineExitsWithoutTheTrainHalfKeepTheTrainText) {
  const std::string g = kGenerale;
  // std::nullopt is a line text that does not exist, which differs from an empty one. In the last
  // case both captions claim the cell at 500 m, so the second one ends the compilation.
  const std::optional<std::string> cases[] = {
      std::nullopt,
      std::string("nessuna sezione\r\n"),
      std::string("[generale]\r\nlunghezza percorso, 1000001\r\n[x]\r\n"),
      g + "cartello_indicatore, 500, (A)\r\ncartello_indicatore, 500, (B)\r\n",
  };
  for (const auto& linea : cases) {
    SCOPED_TRACE(linea.value_or("(missing)"));
    Outcome e{CompileState{}, MemorySourceTexts(linea, kTreno)};
    memorizza_dati(e.t, e.sources);
    EXPECT_NE(e.t.codice_errore, 0);
    EXPECT_FALSE(e.sources.present(TextRole::linea));
    EXPECT_TRUE(e.sources.present(TextRole::treno));
  }
}

// The train half follows the normal end of the line text and a record beyond the route cells.
TEST(MemorizzaDati, TrainHalfFollowsOnlyTheNormalEndAndStatus15) {
  struct Case {
    const char* nome;
    std::string linea;
    int32_t code;
    // Whether the train half is expected to run after the line half.
    bool follows;
  };
  const std::string g = kGenerale;
  // Status 15 stays the final code although the train half runs after it, because this train text
  // records no status that would replace it.
  const Case cases[] = {
      {"normal end", g + "[fine]\r\n", 0, true},
      {"board beyond the cells",
       g + "indicatori_vmax,  7901,  140,  160,  160,  0,  ,  ,  ,  0\r\n[fine]\r\n", 15, true},
      {"caption cell taken",
       g + "cartello_indicatore, 500, (A)\r\ncartello_indicatore, 500, (B)\r\n", 6, false},
      {"route length above the limit", "[generale]\r\nlunghezza percorso, 1000001\r\n[x]\r\n", 1,
       false},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.nome);
    Outcome e = compila(test_case.linea);
    EXPECT_EQ(e.t.codice_errore, test_case.code);
    // The entry stays 0 unless the train half stored the 7 of kTreno there.
    EXPECT_EQ(e.t.tabella[84].posizione, test_case.follows ? 7 : 0);
    // The train text is gone exactly when the train half has run, so this confirms the check above
    // by another route.
    EXPECT_EQ(e.sources.present(TextRole::treno), !test_case.follows);
  }
}

// Captions and stations share the entries 1 to 80: the train half counts stations up to
// the caption entries that the line half left free.
TEST(MemorizzaDati, TheCaptionCounterLimitsTheStations) {
  const char* const stazione =
      "stazione,     3000,  2,  800,  0, 0, 0,  1,1,0,  4,1,1,    1,  13,41, 0, TORVELLANZA\r\n";
  // Captions fill the shared entries from 80 downwards: 77 of them reach entry 4 and 78 reach
  // entry 3. These two counts therefore stand on either side of the limit at which a single
  // station gives status 10.
  for (int didascalie : {77, 78}) {
    SCOPED_TRACE(didascalie);
    std::string linea = "[generale]\r\nlunghezza percorso, 10000\r\n[x]\r\n";
    for (int n = 0; n < didascalie; ++n) {
      // Steps of 50 m give each caption a cell of its own, as two in one cell would end the line
      // half with status 6. The last of 78 stands at 5000 + 50 * 77 = 8850, still within the 10000
      // m route.
      linea += "cartello_indicatore, " + std::to_string(5000 + 50 * n) + ", (C)\r\n";
    }
    Outcome e{CompileState{}, MemorySourceTexts(linea, std::string("[generale]\r\n") + stazione)};
    memorizza_dati(e.t, e.sources);
    EXPECT_EQ(e.t.codice_errore, didascalie == 78 ? 10 : 0);
    // The station's name is stored in entry 1 in both cases, even when status 10 is recorded.
    EXPECT_EQ(e.t.tabella[1].nome, "TORVELLANZA");
    // Entry 3 shows how far down the captions came: the 78th fills it, while 77 leave it empty.
    EXPECT_EQ(e.t.tabella[3].nome, didascalie == 78 ? "(C)" : "");
  }
}

}  // namespace
}  // namespace compila
