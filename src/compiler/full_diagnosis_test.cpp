#include "compiler/full_diagnosis.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/statuses.h"
#include "compiler/memorizza_dati.h"
#include "compiler/memory_source_texts.h"
#include "compiler/status_messages.h"
#include "testing/fixture_files.h"

namespace compila {
namespace {

struct Expected {
  int32_t code;
  StatusSource source;
  int riga;
  int column;
  std::string message;
  std::optional<int32_t> posizione;
};

struct Outcome {
  CompileState specified;
  std::vector<RecordedStatus> items;
  bool intact_texts = false;
};

// The specified compilation, then the listing of every fault over the same texts.
Outcome list_all(const std::string& linea, const std::string& treno, int32_t create = 1) {
  Outcome e;
  e.specified.crea_tracciato = create;
  MemorySourceTexts before(linea, treno);
  memorizza_dati(e.specified, before);
  MemorySourceTexts sources(linea, treno);
  e.items = full_diagnosis(e.specified, e.specified.diagnostics, sources);
  e.intact_texts = sources.present(TextRole::linea) && sources.present(TextRole::treno);
  return e;
}

void compare(const std::vector<RecordedStatus>& items,
             const std::vector<Expected>& expected_values) {
  ASSERT_EQ(items.size(), expected_values.size());
  for (size_t i = 0; i < expected_values.size(); ++i) {
    SCOPED_TRACE(i);
    const RecordedStatus& d = items[i];
    const Expected& a = expected_values[i];
    EXPECT_EQ(d.code, a.code);
    EXPECT_EQ(d.source, a.source);
    EXPECT_EQ(d.riga, a.riga);
    EXPECT_EQ(d.column, a.column);
    EXPECT_EQ(status_text(d), a.message);
    EXPECT_EQ(d.posizione, a.posizione);
  }
}

// Route length 10000: N = 340, so a record may stand at most at 16900 m.
const std::string kLineaSevenFaults =
    "[generale]\r\n"
    "lunghezza percorso,    10000\r\n"
    "progressiva chilometrica uno, 0, 1025, 0\r\n"
    "[curve]\r\n"
    "cartello_indicatore,   500,   (A)\r\n"
    "cartello_indicatore,   500,   (B)\r\n"
    "pendenza, 1000, 300\r\n"
    "indicatori_vmax, 99000, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
    "pendenza, 2000, 5\r\n"
    "[fine]\r\n";

// The second station is refused for its length; the third then keeps its distance from the
// first, and is not blamed for standing close to the refused one.
const std::string kTrenoSevenFaults =
    "[generale]\r\n"
    "velocita, 0, 100\r\n"
    "stazione, 300, 2, 800, 0,0,0, 0,0,0, 0,0,0, 0, 13,41,0, ALFA\r\n"
    "stazione, 2000, 2, 750, 0,0,0, 0,0,0, 0,0,0, 0, 13,45,0, BETA\r\n"
    "stazione, 2100, 2, 400, 0,0,0, 0,0,0, 0,0,0, 0, 13,46,0, GAMMA\r\n"
    "segnale, 500, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0\r\n"
    "velocita, 3000, 1300\r\n"
    "[fine]\r\n";

TEST(FullDiagnosis, ListsEveryIndependentFaultOfBothTextsInTextOrder) {
  const Outcome e = list_all(kLineaSevenFaults, kTrenoSevenFaults);
  // The specified compilation stops at the caption clash, as it always has.
  EXPECT_EQ(e.specified.codice_errore, 6);
  EXPECT_EQ(e.specified.posizione_errore, 500);
  EXPECT_EQ(e.specified.diagnostics.size(), 1u);
  EXPECT_TRUE(e.intact_texts);
  compare(
      e.items,
      {
          {2, StatusSource::linea, 3, 34,
           "kilometre reference 1 value 2, kilometre offset: 1025 is not a multiple of 50",
           std::nullopt},
          {6, StatusSource::linea, 6, 1,
           "a sign caption's cell is already taken by the sign caption at linea.txt:5", 500},
          {25, StatusSource::linea, 7, 17,
           "gradient value 2, gradient: 300 per mille is outside its range (from -100 to 155 per "
           "mille): the compilation refuses the record with status 25",
           std::nullopt},
          {15, StatusSource::linea, 8, 18,
           "speed-limit board value 1, posizione: 99000 m lies beyond the route cells (at most "
           "16900 m)",
           99000},
          {9, StatusSource::treno, 4, 20, "station value 3, length: 750 is not a multiple of 100",
           2000},
          {16, StatusSource::treno, 6, 1,
           "a signal's cell is already taken by the sign caption at linea.txt:5", 500},
          {25, StatusSource::treno, 7, 17,
           "speed limit value 2, speed: 1300 km/h is outside its range (from 0 to 1277 km/h): the "
           "compilation refuses the record with status 25",
           std::nullopt},
      });
}

// A train text of `n` stations 1000 m apart.
std::string many_stations(int n) {
  std::string treno = "[generale]\r\n";
  for (int k = 0; k < n; ++k) {
    treno += "stazione, " + std::to_string(300 + 1000 * k) + ", 2, 200, 0,0,0, 0,0,0, 0,0,0, 0, " +
             "0,0,0, S\r\n";
  }
  return treno;
}

TEST(FullDiagnosis, AFaultThatFollowsFromAnEarlierOneIsNotListed) {
  const std::string g = "[generale]\r\nlunghezza percorso, 1000\r\n[curve]\r\n";
  const std::string treno = "[generale]\r\nsegnale, 500, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0\r\n";
  struct Case {
    const char* nome;
    std::string linea;
    std::string treno;
    std::vector<Expected> expected_values;
  };
  const std::vector<Case> cases{
      // The specified reading stops the train text at its first signal after status 15.
      {"a record beyond the route does not stop the signals",
       g + "pendenza, 7950, 1\r\n",
       treno,
       {{15, StatusSource::linea, 4, 11,
         "gradient value 1, position: 7950 m lies beyond the route cells (at most 7900 m)", 7950}}},
      // Without cells nothing later can be placed: one fault, not one per record.
      {"a refused route length is the only fault",
       "[generale]\r\nlunghezza percorso, -5900\r\n[curve]\r\npendenza, 100, 1\r\n",
       treno,
       {{1, StatusSource::linea, 2, 21,
         "route length value 1, length: -5900 m is outside its range (from 0 to 1000000 m): the "
         "compilation refuses the record with status 1",
         std::nullopt}}},
      {"a route length above the limit",
       "[generale]\r\nlunghezza percorso, 1000001\r\n[curve]\r\n",
       treno,
       {{1, StatusSource::linea, 2, 21,
         "route length value 1, length: 1000001 m is outside its range (from 0 to 1000000 m): the "
         "compilation refuses the record with status 1",
         std::nullopt}}},
      // A number that does not fit passes over its record only; the next line is read.
      {"an unreadable record is passed over",
       g + "pendenza, 99999999999, 1\r\npendenza, 100, 1000\r\n",
       treno,
       {{25, StatusSource::linea, 4, 11,
         "gradient value 1, position: the number 99999999999 does not fit a 32-bit field",
         std::nullopt},
        {25, StatusSource::linea, 5, 16,
         "gradient value 2, gradient: 1000 per mille is outside its range (from -100 to 155 per "
         "mille): the compilation refuses the record with status 25",
         std::nullopt}}},
      // Stations beyond the entries are one fault: the 79th, at line 80, reaches them.
      {"too many stations is listed once",
       "[generale]\r\nlunghezza percorso, 100000\r\n[x]\r\n",
       many_stations(81),
       {{10, StatusSource::treno, 80, 1,
         "stations and sign captions take more than 78 table entries", std::nullopt}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    const Outcome e = list_all(c.linea, c.treno, 0);
    ASSERT_FALSE(e.specified.diagnostics.empty());
    compare(e.items, c.expected_values);
  }
}

TEST(FullDiagnosis, ACleanTextListsNothingAndTheSpecifiedStatusesFollowTheTexts) {
  const std::string linea = "[generale]\r\nlunghezza percorso, 1000\r\n[curve]\r\n[fine]\r\n";
  const Outcome clean = list_all(linea, "[generale]\r\nvelocita, 0, 100\r\n");
  EXPECT_EQ(clean.specified.codice_errore, 0);
  EXPECT_TRUE(clean.items.empty());

  // The finishing pass and the stamps come after the compilation: their statuses are those
  // of the specified tables, told after the faults of the texts.
  CompileState t;
  MemorySourceTexts before(linea, "[generale]\r\nstazione, 325, 2, 800\r\n");
  memorizza_dati(t, before);
  RecordedStatus finishing;
  finishing.code = 12;
  finishing.source = StatusSource::finishing;
  t.diagnostics.push_back(finishing);
  MemorySourceTexts sources(linea, "[generale]\r\nstazione, 325, 2, 800\r\n");
  const std::vector<RecordedStatus> items = full_diagnosis(t, t.diagnostics, sources);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].code, 8);
  EXPECT_EQ(status_text(items[0]), "station value 1, position: 325 is not a multiple of 50");
  EXPECT_EQ(items[1].code, 12);
}

// Reading on past a fault of the line text fills the table with the captions after it, so the
// station on line 5 of the train text meets status 10 in the listing, where the specified
// compilation, which read fewer captions, found its length of 850 m (status 9). Both are told.
TEST(FullDiagnosis, AFaultThatReadingOnTurnsIntoAnotherIsToldBesideIt) {
  const std::string input =
      test::fixture_files("fuzz_regressions").at("listing-station-after-the-table-fills");
  const size_t split = input.find('\0');
  const std::string linea = input.substr(0, split), treno = input.substr(split + 1);
  CompileState t;
  MemorySourceTexts before(linea, treno);
  memorizza_dati(t, before);
  MemorySourceTexts sources(linea, treno);
  std::vector<int> at_line_5;
  for (const RecordedStatus& d : full_diagnosis(t, t.diagnostics, sources)) {
    if (d.source == StatusSource::treno && d.riga == 5) at_line_5.push_back(d.code);
  }
  EXPECT_EQ(at_line_5, (std::vector<int>{10, 9}));
}

}  // namespace
}  // namespace compila
