/*
 * Runs memorizza_treno on small train texts held in memory and checks what it leaves in the
 * compile state: table entries, route cells, the error code with its position, and the
 * diagnostics. The fixture builds an empty route first, because records with a position need one,
 * and then wraps each body in a preamble and "[generale]". The compiler adds to the state it is
 * given, so tests that compile several independent texts replace the state and rebuild the route
 * in between. The reading mode stays at its default, so a fault ends the reading of records.
 */
#include "compiler/train_compiler.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile_failure.h"
#include "compiler/memory_source_texts.h"
#include "compiler/route_tables.h"
#include "scenario/field_reader.h"

namespace compila {
namespace {

// A station record with the values that matter for its area; the rest are 0.
std::string stazione(int32_t p, int tipo, int32_t length, int extension = 0, int opzione_e = 0,
                     const std::string& nome = "STAZIONE") {
  // The text order differs from the parameter order: the fourth value is a fixed 0, then comes
  // opzione_e, and only then the extension flag, which the compiler stores as opzione_d.
  return "stazione, " + std::to_string(p) + ", " + std::to_string(tipo) + ", " +
         std::to_string(length) + ", 0, " + std::to_string(opzione_e) + ", " +
         std::to_string(extension) + ", 0,0,0, 0,0,0, 0, 0,0,0, " + nome + "\r\n";
}

// At 2300 m the store uses cell 2300 / 50 + 1 = 47, the cell that the tests below look at.
constexpr char kSegnale[] = "segnale,    2300,   2, 4, 0,  0, 0,    2,  1,0,0, 0\r\n";
// By the same rule 53900 m gives cell 1078 + 1 = 1079 for the start of the slowdown.
constexpr char kRallentamento[] = "rallentamento,   53900,    50,  300, 0,  1,  50\r\n";

class TrainCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override { make_route(6340); }

  // The table gets n + 1 cells, so cell n exists and is the last one. With n = 6340 the route is
  // 317000 m long, records may stand at 316900 m at most and stations at 316200 m. Without
  // route_created a record with a position throws.
  void make_route(int32_t n) {
    t.numero_celle = n;
    t.lunghezza_estesa = n * 50;
    t.percorso.assign(static_cast<size_t>(n) + 1, CellaPercorso{});
    t.route_created = true;
  }

  // The body follows a one-line preamble and "[generale]", so it starts on line 3.
  void compile_body(const std::string& body, int32_t counter = 80) {
    compile_text("\r\n[generale]\r\n" + body, counter);
  }

  void compile_text(std::optional<std::string> text, int32_t counter = 80) {
    // The source object is a member so that it outlives the call and treno_removed() can ask
    // afterwards whether the text was dropped.
    sources = std::make_unique<MemorySourceTexts>("linea", std::move(text));
    memorizza_treno(t, *sources, counter);
  }

  bool treno_removed() const { return !sources->present(TextRole::treno); }
  const CellaPercorso& cell(int c) const { return t.percorso[static_cast<size_t>(c)]; }

  CompileState t;
  std::unique_ptr<MemorySourceTexts> sources;
};

// The area is 300 - 400 = -100 to 300 + 400 = 700, so a start before the route is accepted. The
// end cell is 700 / 50 = 14, the stop goes one cell before it, to 13, and cells 12 down to 9 carry
// 81 to 84. The time is 13 * 3600 + 41 * 60 = 49260.
TEST_F(TrainCompilerTest, FirstEmbeddedStation) {
  compile_body(
      "stazione,     300,  2,  800,  0, 0, 0,  1,1,0,  4,1,1,    1,  13,41, 0, TORVELLANZA\r\n"
      "[fine]\r\n");
  const VoceTabella& s = t.tabella[1];
  EXPECT_EQ(s.tipo, 2);
  EXPECT_EQ(s.inizio, -100);
  EXPECT_EQ(s.fine, 700);
  EXPECT_EQ(s.posizione, 300);
  EXPECT_EQ(s.orario, 49260);
  EXPECT_EQ(s.nome, "TORVELLANZA");
  EXPECT_EQ(s.numero_a, 1);
  EXPECT_EQ(s.numero_b, 1);
  EXPECT_EQ(s.opzione_b, 0);
  EXPECT_EQ(s.numero_c, 4);
  EXPECT_EQ(s.numero_d, 1);
  EXPECT_EQ(s.numero_e, 1);
  EXPECT_EQ(s.opzione_c, 1);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(cell(13 - k).preavviso, 80 + k) << "cell " << 13 - k;
  EXPECT_EQ(cell(8).preavviso, 0);
  EXPECT_EQ(cell(13).preavviso, 0);
  EXPECT_EQ(cell(13).tipo, cell_kind::stop);
  EXPECT_EQ(cell(13).valore_1, 1);
  EXPECT_EQ(cell(14).tipo, 0);
  EXPECT_EQ(t.codice_errore, 0);
  EXPECT_TRUE(t.diagnostics.empty());
  EXPECT_TRUE(treno_removed());
  // Only the train text is removed here; the line text must survive this half of the compilation.
  EXPECT_TRUE(sources->present(TextRole::linea));
}

// Distinct numbers in each place expose a swapped pair of fields. The station under test is the
// second one and is 600 m long, because a first or shorter station would have its options reset to
// 0.
TEST_F(TrainCompilerTest, EveryStationValueReachesItsField) {
  compile_body(stazione(300, 2, 800) +
               "stazione, 5000, 12, 600, 7, 9, 1, -300, 301, 200, 302, 303, 304, 201, "
               "23, 59, 58, SAN PIETRO-VAL D'ORSO\r\n");
  const VoceTabella& s = t.tabella[2];
  EXPECT_EQ(s.tipo, 12);
  EXPECT_EQ(s.posizione, 5000);
  EXPECT_EQ(s.inizio, 4700);
  EXPECT_EQ(s.fine, 5350);  // the extension flag adds 50 m
  EXPECT_EQ(s.opzione_a, 7);
  EXPECT_EQ(s.opzione_e, 9);
  EXPECT_EQ(s.opzione_d, 1);
  EXPECT_EQ(s.numero_a, -300);
  EXPECT_EQ(s.numero_b, 301);
  EXPECT_EQ(s.opzione_b, 200);
  EXPECT_EQ(s.numero_c, 302);
  EXPECT_EQ(s.numero_d, 303);
  EXPECT_EQ(s.numero_e, 304);
  EXPECT_EQ(s.opzione_c, 201);
  EXPECT_EQ(s.orario, 86398);
  EXPECT_EQ(s.nome, "SAN PIETRO-VAL D'ORSO");  // a hyphen matters only in keyword fields
  // The end 5350 gives cell 107, so the stop is in 106, and its valore_1 is the station's entry
  // number, 2.
  EXPECT_EQ(cell(106).tipo, cell_kind::stop);
  EXPECT_EQ(cell(106).valore_1, 2);
  EXPECT_EQ(t.codice_errore, 0);
}

// 1000000 hours are 3600000000 seconds, more than a signed 32-bit field holds. The compiler keeps
// the low 32 bits instead of failing, unlike an area bound, which throws when it does not fit.
TEST_F(TrainCompilerTest, TimeOfDayKeepsItsLow32Bits) {
  compile_body("stazione, 300, 2, 800, 0, 0, 0, 0,0,0, 0,0,0, 0, 1000000, 0, 0, LONTANO\r\n");
  EXPECT_EQ(t.tabella[1].orario, -694967296);  // 3600000000 - 2^32
}

TEST_F(TrainCompilerTest, AreaStopAndMarksDependOnTheKind) {
  struct Case {
    int tipo;
    int extension;
    int32_t inizio;
    int32_t fine;
    int opzione_d;
    bool marks;
    bool stop_cell;
  };
  // All cases stand at 1000 m with length 300. Kinds 5 and 6 end 150 m after the position, 7 and 8
  // a full length after it, and the others half a length, plus 50 m when the flag is set. Kinds 5
  // to 8 clear the flag without using it. 24 and 25 sit on both sides of the limit below which a
  // station gets a stop cell.
  const Case cases[] = {
      {5, 1, 700, 1150, 0, false, true},   {6, 1, 700, 1150, 0, false, true},
      {7, 1, 700, 1300, 0, true, true},    {8, 1, 700, 1300, 0, true, true},
      {2, 1, 850, 1200, 1, true, true},    {2, 0, 850, 1150, 0, true, true},
      {24, 0, 850, 1150, 0, true, true},   {25, 1, 850, 1200, 1, false, false},
      {28, 0, 850, 1150, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.tipo) + " flag " + std::to_string(c.extension));
    t = CompileState{};
    make_route(6340);
    // A junction first, so that the station under test is not the first one.
    compile_body(stazione(100, 26, 200) + stazione(1000, c.tipo, 300, c.extension, 1));
    ASSERT_EQ(t.codice_errore, 0);
    // The junction's area ends at 100 + 100 = 200 m, so a stop would have gone to cell 200 / 50 -
    // 1 = 3.
    EXPECT_EQ(cell(3).tipo, 0);  // the junction gets no stop cell
    const VoceTabella& s = t.tabella[2];
    EXPECT_EQ(s.inizio, c.inizio);
    EXPECT_EQ(s.fine, c.fine);
    EXPECT_EQ(s.opzione_d, c.opzione_d);
    EXPECT_EQ(s.opzione_e, 0);  // length below 600
    const int stop = c.fine / 50 - 1;
    EXPECT_EQ(cell(stop).tipo, c.stop_cell ? cell_kind::stop : 0);
    // The value is 2 because the junction took entry 1: stations of every kind use up an entry.
    EXPECT_EQ(cell(stop).valore_1, c.stop_cell ? 2 : 0);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(cell(stop - k).preavviso, c.marks ? 80 + k : 0) << "k " << k;
    }
  }
}

// Three lengths test two separate resets: the first station loses both options whatever its
// length, while a later one loses only opzione_e, and only below 600 m. The 600 m station is the
// boundary case and keeps both.
TEST_F(TrainCompilerTest, FirstStationAndShortStationsLoseOptionsDAndE) {
  compile_body(stazione(300, 2, 800, 1, 5) + stazione(5000, 2, 600, 1, 5) +
               stazione(10000, 2, 500, 1, 5));
  EXPECT_EQ(t.tabella[1].opzione_d, 0);
  EXPECT_EQ(t.tabella[1].opzione_e, 0);
  EXPECT_EQ(t.tabella[1].fine, 750);  // the flag still lengthens the area before the reset
  EXPECT_EQ(t.tabella[2].opzione_d, 1);
  EXPECT_EQ(t.tabella[2].opzione_e, 5);
  EXPECT_EQ(t.tabella[3].opzione_d, 1);
  EXPECT_EQ(t.tabella[3].opzione_e, 0);
}

// The required gap is 350 m between the end of one area and the start of the next. A station at
// 1550 m starts at 1450, and 1450 - 350 = 1100 just meets the junction's end; at 1500 m the result
// is 1050, which is too close.
TEST_F(TrainCompilerTest, AJunctionCountsForTheSpacing) {
  // Junction area 900 to 1100: the next area must start at 1450 or later.
  compile_body(stazione(1000, 26, 200) + stazione(1550, 2, 200));
  EXPECT_EQ(t.codice_errore, 0);
  EXPECT_EQ(t.tabella[1].fine, 1100);
  t = CompileState{};
  make_route(6340);
  compile_body(stazione(1000, 26, 200) + stazione(1500, 2, 200));
  EXPECT_EQ(t.codice_errore, 22);
  EXPECT_EQ(t.posizione_errore, 1500);
}

// Each fault with its exit. The body starts with a speed record, so filled tails show as
// speed 12 in cell 0; a record after the fault shows whether reading went on.
TEST_F(TrainCompilerTest, EachStatusWithItsExit) {
  struct Case {
    const char* nome;
    std::string record;
    int32_t status;
    std::optional<int32_t> posizione;
    int riga;
    bool code;
  };
  // The last column tells the two exits apart. With false the text is abandoned and no tails are
  // written; with true the record lies beyond the route, which ends the records but still runs the
  // closing step. The bounds are 316900 m for ordinary records and 316200 m for stations, so each
  // position here is 50 m too far.
  const Case cases[] = {
      {"station position", stazione(325, 2, 800), 8, 325, 4, false},
      {"station length", stazione(1000, 2, 850), 9, 1000, 4, false},
      {"stop at cell 1", stazione(50, 2, 100), 24, std::nullopt, 4, false},
      {"spacing", stazione(300, 2, 800) + stazione(1200, 2, 400), 22, 1200, 5, false},
      {"abbattimento taken", "abbattimento, 1000, 5\r\nabbattimento, 1010, 6\r\n", 7, 1010, 5,
       false},
      {"entries full", stazione(300, 2, 800) + stazione(5000, 2, 800), 10, std::nullopt, 5, false},
      {"speed beyond", "velocita, 316950, 80\r\n", 15, 316950, 4, true},
      {"adhesion beyond", "aderenza, 316950, 80\r\n", 15, 316950, 4, true},
      {"signal beyond", "segnale, 316950, 2, 4, 0, 0, 0, 2, 1, 0, 0, 0\r\n", 15, 316950, 4, true},
      {"slowdown beyond", "rallentamento, 316950, 50, 300, 0, 1, 50\r\n", 15, 316950, 4, true},
      {"abbattimento beyond", "abbattimento, 316950, 5\r\n", 15, 316950, 4, true},
      {"station beyond", stazione(316250, 2, 200), 15, 316250, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    t = CompileState{};
    make_route(6340);
    // The value -1 shows whether a position was recorded at all: statuses 24 and 10 carry none and
    // must leave it untouched.
    t.posizione_errore = -1;
    // A caption counter of 3 leaves entries 1 and 2 for stations. The second station is stored,
    // then the count reaches 3 and status 10 follows.
    compile_body("velocita, 0, 60\r\n" + c.record + "numero vetture, 9\r\n",
                 c.status == 10 ? 3 : 80);
    EXPECT_EQ(t.codice_errore, c.status);
    EXPECT_EQ(t.posizione_errore, c.posizione.value_or(-1));
    ASSERT_EQ(t.diagnostics.size(), 1u);
    EXPECT_EQ(t.diagnostics[0].code, c.status);
    EXPECT_EQ(t.diagnostics[0].posizione, c.posizione);
    EXPECT_EQ(t.diagnostics[0].source, StatusSource::treno);
    EXPECT_EQ(t.diagnostics[0].riga, c.riga);
    EXPECT_TRUE(treno_removed());
    EXPECT_EQ(t.tabella[entry_role::treno].posizione, 0);  // nothing after the fault was read
    // The expected 12 is 60 / 5. In the "speed beyond" case the rejected record's 80 must not
    // become the current speed, or the tail would hold 16.
    EXPECT_EQ(cell(0).velocita, c.code ? 12 : 0);
    // The tail stops before cell 6340 - 2, so 6337 is the last cell it fills.
    EXPECT_EQ(cell(6337).velocita, c.code ? 12 : 0);
  }
}

// The bounds are inclusive. 316900 m falls on cell 6338, and the station's area ends at 316300 m,
// cell 6326, which puts its stop in 6325.
TEST_F(TrainCompilerTest, PositionsAtTheBoundPass) {
  compile_body("velocita, 316900, 80\r\naderenza, 316900, 80\r\nabbattimento, 316900, 1\r\n" +
               stazione(316200, 2, 200));
  EXPECT_EQ(t.codice_errore, 0);
  EXPECT_EQ(cell(6338).tipo, cell_kind::abbattimento);
  EXPECT_EQ(cell(6325).tipo, cell_kind::stop);
}

TEST_F(TrainCompilerTest, KilometreReferencesAreCheckedOnlyAtTheEndOfTheText) {
  struct Case {
    const char* nome;
    std::string body;
    std::vector<int32_t> codes;
  };
  // Offset 75025 is no multiple of 50. The check belongs to the closing step, so it follows a
  // complete text and a record beyond the route, where it adds a second diagnostic after 15, but
  // an abandoned text never reaches it.
  const Case cases[] = {
      {"whole text", "vetture, 3\r\n", {2}},
      {"beyond the route", "velocita, 316950, 80\r\n", {15, 2}},
      {"close and delete", stazione(325, 2, 800), {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    t = CompileState{};
    make_route(6340);
    t.tabella[entry_role::progressiva_due].fine = 75025;
    compile_body(c.body);
    // A later status replaces the earlier one in codice_errore, while the diagnostics keep both in
    // order.
    EXPECT_EQ(t.codice_errore, c.codes.back());
    ASSERT_EQ(t.diagnostics.size(), c.codes.size());
    for (size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(t.diagnostics[i].code, c.codes[i]);
  }
  // The last case was the abandoned station, whose fault belongs to the train text. The reference
  // fault checked next must name the line text instead, even though it is found while the train
  // text is compiled.
  EXPECT_EQ(t.diagnostics.back().source, StatusSource::treno);
  t = CompileState{};
  make_route(6340);
  t.tabella[entry_role::progressiva_uno].inizio = 10;
  compile_body("");
  EXPECT_EQ(t.codice_errore, 2);
  EXPECT_EQ(t.diagnostics.back().source, StatusSource::linea);
}

// A value that cannot be read names its field and stands at its line and column.
TEST_F(TrainCompilerTest, ReadingFailuresThrow) {
  struct Case {
    std::string body;
    std::string message;
    int column;
  };
  const Case reads[] = {
      {"stazione, 300, 256, 800, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, X\r\n",
       "station value 2, kind: the number 256 does not fit an 8-bit field (0 to 255)", 16},
      {"stazione, 300, 2, 800, 0, 0, 0, 40000,0,0, 0,0,0, 0, 0,0,0, X\r\n",
       "station value 7: the number 40000 does not fit a 16-bit field", 33},
      {"orologio, 13 40 32768\r\n",
       "clock value 3, seconds: the number 32768 does not fit a 16-bit field", 17},
      {"sabbia, -32769\r\n", "sand value 1, value: the number -32769 does not fit a 16-bit field",
       9},
      {"velocita, 2147483648, 5\r\n",
       "speed limit value 1, position: the number 2147483648 does not fit a 32-bit field", 11},
      // The text ends inside the record: the caret stands at the last value there is.
      {"stazione, 300, 2, 800, 0\r\n", "the text ends before station value 5", 24},
      {"segnale, 2300, 2, 4\r\n", "the text ends before signal value 4, s2", 19},
  };
  for (const Case& c : reads) {
    SCOPED_TRACE(c.body);
    t = CompileState{};
    make_route(6340);
    try {
      compile_body(c.body);
      ADD_FAILURE() << "no failure";
    } catch (const CompileFailure& e) {
      EXPECT_EQ(e.what(), c.message);
      EXPECT_EQ(e.riga(), 3);
      EXPECT_EQ(e.column(), c.column);
    }
  }
  // These values can be read but lead outside the table or the field. The beyond-route test has
  // only an upper limit, so -200 m passes it and the cell lookup refuses cell -4. In the last one,
  // 300 + 2147483600 = 2147483900 exceeds the 32-bit maximum of 2147483647.
  const std::string cells[] = {
      "abbattimento, -200, 5\r\n",                                              // cell -4
      "stazione, 300, 2, 20000000, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, X\r\n",     // stop far beyond
      "stazione, 300, 7, -2147483600, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, X\r\n",  // start overflows
  };
  for (const std::string& body : cells) {
    SCOPED_TRACE(body);
    t = CompileState{};
    make_route(6340);
    EXPECT_THROW(compile_body(body), CompileFailure);
  }
  EXPECT_THROW(compile_text(std::nullopt), CompileFailure);
  t = CompileState{};
  // No route has been made here. The vehicle count needs none and is read; the speed record has a
  // position and throws.
  EXPECT_THROW(compile_body("vetture, 3\r\nvelocita, 0, 60\r\n"), CompileFailure);
}

TEST_F(TrainCompilerTest, GeneralValuesAndLexicalForms) {
  t.tabella[entry_role::treno].fine = 310000;
  // Keywords match in any letter case, and the clock's values may be separated by spaces alone.
  // The preamble deliberately holds a slowdown word and a complete signal record, which must have
  // no effect before "[generale]".
  compile_text(
      "\r\n\r\nUna linea di prova, con un rallentamento, e altro\r\n"
      "segnale, 2300, 2, 4, 0, 0, 0, 2, 1, 0, 0, 0\r\n"
      "[generale]\r\n"
      "NUMERO VETTURE,    10\r\n"
      "Percentuale Massa Frenata,    125\r\n"
      "sabbia,    3\r\n"
      "orologio,    13              40            30 \r\n"
      "[codici]\r\n"
      "[fine]\r\n");
  EXPECT_EQ(t.tabella[entry_role::treno].posizione, 10);
  EXPECT_EQ(t.tabella[entry_role::treno].inizio, 125);
  // This value was set before compiling: the train records write other fields of the same entry
  // and must leave it alone.
  EXPECT_EQ(t.tabella[entry_role::treno].fine, 310000);
  const VoceTabella& v = t.tabella[entry_role::ripetizione];
  EXPECT_EQ(v.numero_a, 3);
  EXPECT_EQ(v.numero_c, 13);
  EXPECT_EQ(v.numero_d, 40);
  EXPECT_EQ(v.numero_e, 30);
  EXPECT_EQ(cell(47).tipo, 0);  // the preamble's signal line is free text
  EXPECT_EQ(t.codice_errore, 0);
  // Section names match no record and are passed over; the field read last stays in riga, even
  // though it was not interpreted.
  EXPECT_EQ(t.riga, "[fine]");
}

TEST_F(TrainCompilerTest, WithoutGeneraleThereAreNoRecords) {
  // In turn: an empty text, records with no "[generale]", "[generale]" as the final field, and
  // "[generale]" followed by nothing. Each ends normally and the text is still removed.
  const std::string texts[] = {"", "numero vetture, 5\r\nsabbia, 2\r\n",
                               "numero vetture, 5\r\n[generale]", "x\r\n[generale]\r\n"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    t = CompileState{};
    make_route(6340);
    compile_text(text);
    EXPECT_EQ(t.tabella[entry_role::treno].posizione, 0);
    EXPECT_EQ(t.tabella[entry_role::ripetizione].numero_a, 0);
    EXPECT_EQ(t.codice_errore, 0);
    EXPECT_TRUE(t.diagnostics.empty());
    EXPECT_TRUE(treno_removed());
  }
  compile_text("x\r\n[GENERALE]\r\nvetture, 4\r\n");
  EXPECT_EQ(t.tabella[entry_role::treno].posizione, 4);
}

// A keyword is interpreted only if something follows it. A station's name may be the text's final
// field, with or without a line end, because the end is tested after reading a keyword and not
// after a value.
TEST_F(TrainCompilerTest, TheTextsLastFieldIsALastRecordOrAnUnreadKeyword) {
  const std::string nome = "SAN PIETRO-VAL D'ORSO";
  for (const std::string fine : {"\r\n", ""}) {
    t = CompileState{};
    make_route(6340);
    std::string s = stazione(300, 2, 800, 0, 0, nome);
    compile_body(s.substr(0, s.size() - 2) + fine);
    EXPECT_EQ(t.tabella[1].nome, nome);
    EXPECT_EQ(cell(13).tipo, cell_kind::stop);
  }
  // A keyword alone at the end is not interpreted, so it does not miss its values.
  for (const std::string body : {"sabbia", "velocita\r\n", "numero vetture, 2\r\n-- nota"}) {
    t = CompileState{};
    make_route(6340);
    EXPECT_NO_THROW(compile_body(body));
    EXPECT_EQ(t.codice_errore, 0);
  }
}

TEST_F(TrainCompilerTest, AtMostTwoSeparatorsAreSkippedInARow) {
  compile_body("-- nota\r\n-- nota\r\nvetture, 4\r\n");
  EXPECT_EQ(t.tabella[entry_role::treno].posizione, 4);
  // After two separators a third hyphen field is taken as the keyword field itself.
  compile_body("-- a\r\n-- b\r\n-- vetture, 6\r\n");
  EXPECT_EQ(t.tabella[entry_role::treno].posizione, 6);
}

TEST_F(TrainCompilerTest, SpeedIsStoredInStepsOf5) {
  struct Case {
    int32_t kmh;
    uint8_t steps;
  };
  // The speed is divided by 5 and rounded to the nearest step: 117 / 5 = 23.4 gives 23, 118 / 5 =
  // 23.6 gives 24. 1277 km/h gives 255, the largest value the 8-bit cell holds.
  const Case cases[] = {{117, 23}, {118, 24}, {60, 12}, {160, 32}, {3, 1}, {2, 0}, {1277, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    t = CompileState{};
    make_route(6340);
    compile_body("velocita, 0, " + std::to_string(c.kmh) + "\r\n");
    EXPECT_EQ(cell(0).velocita, c.steps);
    EXPECT_EQ(cell(6337).velocita, c.steps);
  }
}

TEST_F(TrainCompilerTest, SpeedFillsRunUpToEachRecordAndTheTailToNMinus3) {
  make_route(20);
  compile_body(
      "velocita, 0, 160\r\nvelocita, 0, 100\r\nvelocita, 500, 60\r\nvelocita, 500, 80\r\n");
  // A record fills the cells before it with the previous speed, then sets its own. The second
  // record at 0 m replaces 160 by 100, so cells 0 to 9 hold 20. The second record at 500 m still
  // writes one cell, 10, with the 12 of the first, and the tail continues from 11 to 17 with 16.
  const std::vector<uint8_t> expected = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 12,
                                         16, 16, 16, 16, 16, 16, 16, 0,  0,  0};
  for (int c = 0; c <= 20; ++c) EXPECT_EQ(cell(c).velocita, expected[c]) << "cell " << c;
}

// 900 m is cell 18 and the highest position allowed on 20 cells. Each repeated record pushes the
// fill one cell on: 13 goes to cell 18 and 14 to cell 19. The 15 of the fourth would go to cell 20
// but is held back, and the tail writes 16 there.
TEST_F(TrainCompilerTest, SpeedFillStopsAtTheLastCellAndOnlyTheTailWritesIt) {
  make_route(20);
  compile_body(
      "velocita, 0, 60\r\nvelocita, 900, 65\r\nvelocita, 900, 70\r\nvelocita, 900, 75\r\n"
      "velocita, 900, 80\r\n");
  EXPECT_EQ(cell(17).velocita, 12);
  EXPECT_EQ(cell(18).velocita, 13);
  EXPECT_EQ(cell(19).velocita, 14);
  EXPECT_EQ(cell(20).velocita, 16);
}

TEST_F(TrainCompilerTest, AdhesionFillsKeepTheLow8Bits) {
  make_route(20);
  compile_body("aderenza, 0, 100\r\naderenza, 250, 300\r\naderenza, 250, 7\r\n");
  // Adhesion is stored without scaling: 300 - 256 = 44. As with speeds, the second record at 250 m
  // writes one cell, 5, before the tail takes over from 6 to 17.
  const std::vector<uint8_t> expected = {100, 100, 100, 100, 100, 44, 7, 7, 7, 7, 7,
                                         7,   7,   7,   7,   7,   7,  7, 0, 0, 0};
  for (int c = 0; c <= 20; ++c) EXPECT_EQ(cell(c).aderenza, expected[c]) << "cell " << c;
}

// The first record at 500 m fills cells 0 to 9 with the starting speed 0 and not with its own 60;
// for adhesion the same holds for cells 0 to 4.
TEST_F(TrainCompilerTest, ProfilesStartAtZeroBeforeAFirstRecordBeyondZero) {
  make_route(20);
  compile_body("velocita, 500, 60\r\naderenza, 250, 90\r\n");
  for (int c = 0; c < 10; ++c) EXPECT_EQ(cell(c).velocita, 0) << "cell " << c;
  for (int c = 0; c < 5; ++c) EXPECT_EQ(cell(c).aderenza, 0) << "cell " << c;
  EXPECT_EQ(cell(10).velocita, 12);
  EXPECT_EQ(cell(5).aderenza, 90);
}

// Unlike speed, adhesion has no stop at the last cell. The three records at 900 m fill up to cells
// 17, 18 and 19, which leaves cell 20 to the tail.
TEST_F(TrainCompilerTest, AdhesionFillBeyondTheTableIsAReadingFailure) {
  make_route(20);
  std::string body = "aderenza, 0, 1\r\n";
  for (int i = 0; i < 3; ++i) body += "aderenza, 900, 2\r\n";
  EXPECT_NO_THROW(compile_body(body));  // the tail writes the last cell, 20
  EXPECT_EQ(cell(20).aderenza, 2);
  // A fourth record writes cell 20 itself and leaves the tail at least cell 21.
  for (const char* more : {"aderenza, 900, 2\r\n", "aderenza, 900, 2\r\naderenza, 900, 2\r\n"}) {
    t = CompileState{};
    make_route(20);
    EXPECT_THROW(compile_body(body + more), CompileFailure);
  }
}

TEST_F(TrainCompilerTest, AbbattimentoMarks) {
  struct Case {
    int32_t p;
    int32_t w;
    int c;
    uint8_t tipo;
    int16_t value;
  };
  // The mark goes to cell p / 50 without the extra 1 that signals get. Values keep their low 16
  // bits: 40000 - 65536 = -25536 and 70000 - 65536 = 4464. Zero and negative values select the
  // kind without a value and leave valore_1 at 0.
  const Case cases[] = {
      {1000, 5, 20, cell_kind::abbattimento, 5},
      {1000, 40000, 20, cell_kind::abbattimento, -25536},
      {1000, 70000, 20, cell_kind::abbattimento, 4464},
      {1000, 0, 20, cell_kind::abbattimento_without_value, 0},
      {1000, -5, 20, cell_kind::abbattimento_without_value, 0},
      {1025, 5, 20, cell_kind::abbattimento, 5},  // 20.5 rounds to even
      {1075, 5, 22, cell_kind::abbattimento, 5},
      {10, 5, 0, cell_kind::abbattimento, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p) + ", " + std::to_string(c.w));
    t = CompileState{};
    make_route(6340);
    compile_body("abbattimento, " + std::to_string(c.p) + ", " + std::to_string(c.w) + "\r\n");
    EXPECT_EQ(t.codice_errore, 0);
    EXPECT_EQ(cell(c.c).tipo, c.tipo);
    EXPECT_EQ(cell(c.c).valore_1, c.value);
  }
  t = CompileState{};
  make_route(6340);
  // A filler counts as free, a stop does not: the mark at 1000 m replaces cell 20, and the one at
  // 1050 m meets the stop in cell 21 and is refused with status 7.
  t.percorso[20].tipo = cell_kind::montagna_filler;
  t.percorso[21].tipo = cell_kind::stop;
  compile_body("abbattimento, 1000, 9\r\nabbattimento, 1050, 9\r\n");
  EXPECT_EQ(cell(20).tipo, cell_kind::abbattimento);  // a filler gives way
  EXPECT_EQ(t.codice_errore, 7);
  EXPECT_EQ(cell(21).tipo, cell_kind::stop);
}

std::string stazioni(int how_many_of) {
  std::string s;
  // Each area is 200 m long and the next begins 800 m after it ends, well over the required 350 m,
  // so the spacing rule never interferes with the counting tests.
  for (int i = 0; i < how_many_of; ++i) s += stazione(300 + 1000 * i, 2, 200);
  return s;
}

// Built by appending: GCC 12 warns falsely about a literal + std::to_string at -O3.
std::string didascalia(int e) {
  std::string s = "C";
  s += std::to_string(e);
  return s;
}

void put_captions(CompileState& t, int how_many_of) {
  // Captions fill the table downwards from entry 80 while stations grow upwards from 1, so the two
  // can meet.
  for (int i = 0; i < how_many_of; ++i)
    t.tabella[static_cast<size_t>(80 - i)].nome = didascalia(80 - i);
}

TEST_F(TrainCompilerTest, StationsAndCaptionsShare78Entries) {
  put_captions(t, 2);
  // After 76 stations the next entry is 77, still below the counter 78. One more station would
  // make the two equal and raise status 10, as the second half shows.
  compile_body(stazioni(76), 78);
  EXPECT_EQ(t.codice_errore, 0);
  EXPECT_EQ(t.tabella[76].posizione, 75300);

  t = CompileState{};
  make_route(6340);
  put_captions(t, 2);
  compile_body(stazioni(78), 78);
  EXPECT_EQ(t.codice_errore, 10);
  EXPECT_EQ(t.tabella[77].posizione, 76300);  // written before the count is checked
  EXPECT_EQ(t.tabella[78].posizione, 0);
  EXPECT_EQ(t.tabella[78].nome, "");
  EXPECT_EQ(t.tabella[79].nome, "C79");
  EXPECT_EQ(t.tabella[80].nome, "C80");
}

TEST_F(TrainCompilerTest, NoCaptionIsOverwrittenWhenCaptionsFillTheEntries) {
  struct Case {
    int didascalie;
    int32_t posizione_one;  // what entry 1 holds afterwards
  };
  // With 79 captions the counter is 1: the station in entry 1 is stored and then the count check
  // fails. With 80 the counter is 0, so the station is refused before its values are read and
  // entry 1 keeps its caption.
  for (const Case c : {Case{79, 300}, Case{80, 0}}) {
    SCOPED_TRACE(c.didascalie);
    t = CompileState{};
    make_route(6340);
    put_captions(t, c.didascalie);
    compile_body(stazioni(2), 80 - c.didascalie);
    EXPECT_EQ(t.codice_errore, 10);
    EXPECT_FALSE(t.diagnostics.back().posizione.has_value());
    EXPECT_EQ(t.tabella[1].posizione, c.posizione_one);
    for (int e = 81 - c.didascalie; e <= 80; ++e) {
      EXPECT_EQ(t.tabella[e].nome, didascalia(e));
      EXPECT_EQ(t.tabella[e].posizione, 0);
    }
    // The first station's area ends at 400 m, cell 8, so its stop would be in cell 7.
    EXPECT_EQ(cell(7).tipo, c.posizione_one ? cell_kind::stop : 0);
    EXPECT_TRUE(treno_removed());
  }
}

// The line half may already have recorded a fault: the first signal or slowdown ends the
// reading without touching that diagnostic.
TEST_F(TrainCompilerTest, AnEarlierFaultEndsTheReadingAtTheFirstStore) {
  for (const std::string record : {kSegnale, kRallentamento}) {
    SCOPED_TRACE(record);
    t = CompileState{};
    make_route(6340);
    t.codice_errore = 15;
    t.posizione_errore = 500000;
    t.diagnostics.push_back(RecordedStatus{15, StatusSource::linea, 40, 500000, {}});
    compile_body("velocita, 0, 60\r\n" + stazione(300, 2, 800) + record + "vetture, 9\r\n");
    EXPECT_EQ(t.codice_errore, 15);
    const int32_t x = record == kSegnale ? 2300 : 53900;
    // Only the state's own position moves to the record that stopped the reading; the diagnostic
    // keeps 500000, because the store added none of its own.
    EXPECT_EQ(t.posizione_errore, x);
    ASSERT_EQ(t.diagnostics.size(), 1u);
    EXPECT_EQ(t.diagnostics[0].posizione, 500000);
    EXPECT_EQ(t.diagnostics[0].source, StatusSource::linea);
    EXPECT_EQ(t.tabella[1].posizione, 300);  // records before it are compiled
    // The store itself still works normally.
    EXPECT_EQ(cell(record == kSegnale ? 47 : 1079).tipo,
              record == kSegnale ? cell_kind::segnale : cell_kind::slowdown_start);
    EXPECT_EQ(t.tabella[entry_role::treno].posizione, 0);
    EXPECT_EQ(cell(0).velocita, 0);  // no tails
    EXPECT_TRUE(treno_removed());
  }
}

// With no earlier status both stores succeed and reading continues, which the vehicle count after
// them proves.
TEST_F(TrainCompilerTest, SignalsAndSlowdownsGoThroughTheStores) {
  compile_body(std::string(kSegnale) + kRallentamento + "vetture, 9\r\n");
  EXPECT_EQ(t.codice_errore, 0);
  EXPECT_EQ(cell(47).tipo, cell_kind::segnale);
  EXPECT_EQ(cell(47).valore_1, 41);
  EXPECT_EQ(cell(1079).tipo, cell_kind::slowdown_start);
  EXPECT_EQ(cell(1085).tipo, cell_kind::slowdown_end);
  EXPECT_EQ(t.tabella[entry_role::treno].posizione, 9);
}

TEST_F(TrainCompilerTest, AStoresStatusEndsTheReadingAtItsRecord) {
  struct Case {
    std::string record;
    int taken_cell;
    int32_t code;
    int32_t posizione;
  };
  const Case cases[] = {{kSegnale, 47, 16, 2300}, {kRallentamento, 1079, 18, 53900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    t = CompileState{};
    make_route(6340);
    t.percorso[static_cast<size_t>(c.taken_cell)].tipo = cell_kind::indicatore_v_max;
    // An earlier diagnostic is present but codice_errore is still 0, so the status that ends the
    // reading is the store's own. Its position must go to the new diagnostic, not to the one
    // already listed.
    t.diagnostics.push_back(RecordedStatus{15, StatusSource::linea, 40, 500000, {}});
    compile_body("velocita, 0, 60\r\n" + c.record + "vetture, 9\r\n");
    EXPECT_EQ(t.codice_errore, c.code);
    EXPECT_EQ(t.posizione_errore, c.posizione);
    ASSERT_EQ(t.diagnostics.size(), 2u);
    EXPECT_EQ(t.diagnostics[0].posizione, 500000);
    EXPECT_EQ(t.diagnostics[1].posizione, c.posizione);
    EXPECT_EQ(t.diagnostics[1].source, StatusSource::treno);
    EXPECT_EQ(t.diagnostics[1].riga, 4);
    EXPECT_EQ(t.tabella[entry_role::treno].posizione, 0);
    EXPECT_EQ(cell(0).velocita, 0);
    EXPECT_TRUE(treno_removed());
  }
}

}  // namespace
}  // namespace compila
