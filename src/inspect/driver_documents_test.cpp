#include "inspect/driver_documents.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "compiler/compilation.h"
#include "compiler/memory_source_texts.h"
#include "documents/document_files.h"
#include "documents/rallentamenti.h"
#include "documents/scheda_treno.h"
#include "documents/sheet_layout.h"
#include "documents/slowdown_order_layout.h"
#include "scenario/text_writer.h"
#include "testing/route_plot_fixture.h"
#include "testing/scenario_generator.h"
#include "testing/sha256.h"

namespace compila {
namespace {

// 20 km with two kilometre sections; a board announced by two boards with stripes; a station
// on a board; a train limit that changes where no board stands; a signal with a delayed
// opening; stations of every time form, one of them passed, one untimed; three slowdowns:
// before the first station, between two, and inside a station's area.
const std::string kLine =
    "[generale]\r\n"
    "lunghezza percorso, 20000\r\n"
    "progressiva chilometrica uno, 0, 12000, 0\r\n"
    "progressiva chilometrica due, 10000, -10000, 0\r\n"
    "progressiva chilometrica tre, 0, 0, 0\r\n"
    "[curve]\r\n"
    "[indicazioni]\r\n"
    "indicatori_vmax, 3000, 70, 80, 90, 2, , , , 0\r\n"
    "indicatori_vmax, 3500, 70, 80, 90, 1, , , , 0\r\n"
    "indicatori_vmax, 4000, 70, 80, 90, 0, , , , 0\r\n"
    "indicatori_vmax, 8000, 100, 110, 120, 0, , , , 0\r\n"
    "[fine]\r\n";

const std::string kTrain =
    "\r\nUna linea di prova, per le schede.\r\n  \r\nBuon viaggio !!!   \r\n\r\n"
    "[generale]\r\n"
    "percentuale massa frenata, 140\r\nnumero vetture, 6\r\n"
    "velocita, 0, 100\r\nvelocita, 4000, 90\r\nvelocita, 6000, 75\r\nvelocita, 8000, 120\r\n"
    "aderenza, 0, 100\r\n"
    "stazione, 1000, 2, 400, 0,0,0, 0,0,0, 0,0,0, 0, 8,15,0, PRIMA\r\n"
    "stazione, 5000, 28, 200, 0,0,0, 0,0,0, 0,0,0, 0, 8,21,30, BIVIO LUNGO NOME DI UNA LOCALITA\r\n"
    "stazione, 8000, 12, 400, 0,0,0, 0,0,0, 0,0,0, 60, 8,25,0, TERZA\r\n"
    "stazione, 12000, 28, 200, 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, QUARTA\r\n"
    "stazione, 16000, 2, 600, 0,0,0, 0,0,0, 0,0,0, 0, 8,40,0, ULTIMA CENTRALE\r\n"
    "segnale, 7000, 2, 4,0,0, 0, 2, 1,0,0, 120\r\n"
    "rallentamento, 500, 30, 200, 0, 1, 30\r\n"
    "rallentamento, 10500, 60, 650, 0, 1, 60\r\n"
    "rallentamento, 16000, 20, 100, 0, 1, 20\r\n"
    "[fine]\r\n";

RouteTables compiled(const std::string& line, const std::string& train) {
  RouteTables t;
  t.nome_linea = "Valle_Prova";
  t.nome_treno = "R 2201";
  MemorySourceTexts sources(line, train);
  compila_scenario(t, 1, sources);
  return t;
}

TEST(DriverDocuments, EveryRowKindOfASmallScenario) {
  const RouteTables t = compiled(kLine, kTrain);
  ASSERT_EQ(t.codice_errore, 0);
  const DriverDocumentsData d = driver_documents_data(t, kTrain);
  std::vector<std::string> rows;
  for (const SheetRow& r : d.sheet.rows) rows.push_back(sheet_row_text(r, false));
  EXPECT_EQ(
      rows,
      (std::vector<std::string>{
          " | 100 |     |   13+000 |     |PRIMA                       |          08.15 |     |",
          " |  90 |  80 |   16+000 |  70 |Cartello Indicatore         |                |     |",
          " |     |     |   17+000 |     |BIVIO LUNGO NOME DI UNA L.  |     08.21+     |     |",
          " |  75 |     |   18+000 |     |Km 18+000                   |                |     |",
          " |     |     |   19+000 |     |Seg.Prot.TERZA              |                |     |",
          " | 120 | 110 |   20+000 | 100 |TERZA                       |          08.25 |     |",
          " |     |     |    2+000 |     |QUARTA                      |                |     |",
          " |     |     |    6+000 |     |ULTIMA CENTRALE             | 08.40          |     |",
      }));
  EXPECT_EQ(d.sheet.header.train_number, "2201");
  EXPECT_EQ(d.sheet.header.category, "R");
  EXPECT_EQ(d.sheet.header.braked_mass, "140%");

  EXPECT_EQ(d.slowdowns.line, "VALLE PROVA");
  EXPECT_EQ(d.slowdowns.train_number, "2201");
  const std::vector<std::string> order = slowdown_order_lines(d.slowdowns);
  EXPECT_EQ(order[12],
            " | 1 |PRIMA                       |  12.500    |    30    |   200   |            |");
  EXPECT_EQ(order[13],
            " | 2 |TERZA - QUARTA              |  0.500     |    60    |   650   |            |");
  EXPECT_EQ(order[14],
            " | 3 |ULTIMA CENTRALE             |  6.000     |    20    |   100   |            |");

  EXPECT_EQ(d.notes, (std::vector<std::string>{"Una linea di prova, per le schede.", "",
                                               "Buon viaggio !!!"}));
}

TEST(DriverDocuments, WhatTheTextsDoNotGiveIsLeftBlank) {
  // No braked-weight record, no slowdown, a train name without a category, no preamble.
  const std::string train =
      "[generale]\r\nvelocita, 0, 100\r\naderenza, 0, 100\r\n"
      "stazione, 1000, 2, 400, 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, SOLA\r\n";
  RouteTables t = compiled(kLine, train);
  t.tabella[entry_role::ripetizione].nome = "9001";
  const DriverDocumentsData d = driver_documents_data(t, train);
  EXPECT_EQ(d.sheet.header.braked_mass, "");
  EXPECT_EQ(d.sheet.header.category, "");
  EXPECT_EQ(d.sheet.header.train_number, "9001");
  EXPECT_TRUE(d.slowdowns.rows.empty());
  EXPECT_TRUE(d.notes.empty());
  EXPECT_EQ(sheet_row_text(d.sheet.rows[0], false),
            " | 100 |     |   13+000 |     |SOLA                        |                |     |");
}

TEST(DriverDocuments, TimesAndPreambles) {
  EXPECT_EQ(sheet_time(49260), "13.41");
  EXPECT_EQ(sheet_time(49260 + 29), "13.41");
  EXPECT_EQ(sheet_time(49260 + 30), "13.41+");
  EXPECT_EQ(sheet_time(0), "00.00");
  EXPECT_EQ(preamble_lines("no header at all\r\n"), std::vector<std::string>{});
  EXPECT_EQ(preamble_lines("a\nb\r[GENERALE]\nvelocita, 0, 1"),
            (std::vector<std::string>{"a", "b"}));
}

// The built-in sheet is typed text; the texts hold only part of what it shows. Rows are
// compared where they name the same place at the same progressive; page-top repeats are left
// out.
struct Row {
  std::string cells[7];
};

std::vector<Row> rows_of(const std::vector<std::string>& lines) {
  std::vector<Row> rows;
  for (const std::string& l : lines) {
    if (l.size() != 83 || l.rfind(" |", 0) != 0 || l.find("Vel.") != std::string::npos ||
        l.find("Lim.") != std::string::npos || l.rfind(" |_____|_____|__________|", 0) == 0) {
      continue;
    }
    Row r;
    size_t at = 2;
    int k = 0;
    for (; k < 7; ++k) {
      const size_t bar = l.find('|', at);
      if (bar == std::string::npos) break;
      std::string cell = l.substr(at, bar - at);
      if (k == 4) {
        while (!cell.empty() && (cell.back() == '_' || cell.back() == ' ')) cell.pop_back();
      } else {
        for (char& c : cell) c = c == '_' ? ' ' : c;
      }
      const size_t a = cell.find_first_not_of(' ');
      const size_t b = cell.find_last_not_of(' ');
      r.cells[k] = a == std::string::npos ? "" : cell.substr(a, b - a + 1);
      at = bar + 1;
    }
    if (k != 7 || at != l.size()) continue;  // a header line of the same width
    if (!rows.empty() && rows.back().cells[2] == r.cells[2] && rows.back().cells[4] == r.cells[4]) {
      continue;
    }
    rows.push_back(r);
  }
  return rows;
}

TEST(DriverDocuments, TheBuiltInSheetAgreesWithTheTypedOneWhereTheTextsHoldTheData) {
  const RouteTables t = plot_test::compiled_builtin();
  const DriverDocumentsData d = driver_documents_data(t, text_in_bytes(treno_text()));
  std::vector<std::string> typed_lines;
  for (const std::string& l : train_sheet_text()) {
    if (l == kEndMarker) break;
    typed_lines.push_back(l);
  }
  const std::vector<Row> typed = rows_of(typed_lines);
  const std::vector<Row> drawn = rows_of(train_sheet_lines(d.sheet));
  ASSERT_EQ(typed.size(), 96u);
  ASSERT_EQ(drawn.size(), 93u);

  std::map<std::string, const Row*> by_place;
  for (const Row& r : typed) by_place.emplace(r.cells[2] + " " + r.cells[4], &r);
  std::vector<std::string> unmatched;
  int identical = 0;
  for (const Row& r : drawn) {
    const auto it = by_place.find(r.cells[2] + " " + r.cells[4]);
    if (it == by_place.end()) {
      unmatched.push_back(r.cells[2] + " " + r.cells[4]);
      continue;
    }
    const Row& f = *it->second;
    bool same = true;
    for (int k = 0; k < 7; ++k) {
      if (r.cells[k] == f.cells[k]) continue;
      same = false;
      // A cell drawn from the texts says what the typed sheet says; where the texts hold
      // nothing the cell stays blank. A stop's time is its departure, the typed sheet's
      // second time.
      if (r.cells[k].empty()) continue;
      const std::string& typed_cell = f.cells[k];
      EXPECT_TRUE(k == 5 && typed_cell.size() > r.cells[k].size() &&
                  typed_cell.substr(typed_cell.size() - r.cells[k].size()) == r.cells[k])
          << r.cells[2] << " " << r.cells[4] << " cell " << k << ": '" << r.cells[k]
          << "' against '" << typed_cell << "'";
    }
    identical += same ? 1 : 0;
  }
  EXPECT_EQ(identical, 10);
  // Rows with no typed row of the same place at the same progressive: a station whose
  // progressive the typed sheet gives otherwise (TORVELLANZA stands at 300 m, ARVENZA 50 m
  // before the reference that restarts the progressive, BORGO ALVENTE 200 m after one), a
  // name shortened by the rule, boards at places that the typed sheet names by what stands
  // there (switches, tunnels, posts), a board that it leaves out, and two changes of the
  // train's limit where the typed sheet lists nothing or something else.
  EXPECT_EQ(unmatched, (std::vector<std::string>{
                           "91+300 TORVELLANZA",
                           "91+900 Cartello Indicatore",
                           "124+500 Cartello Indicatore",
                           "126+300 Cartello Indicatore",
                           "137+200 Cartello Indicatore",
                           "165+950 ARVENZA",
                           "4+000 Cartello Indicatore",
                           "9+700 Cartello Indicatore",
                           "29+350 Cartello Indicatore",
                           "44+700 Cartello Indicatore",
                           "45+500 Cartello Indicatore",
                           "55+000 Cartello Indicatore",
                           "62+000 Cartello Indicatore",
                           "69+900 SAN BIAGIO DELLE C. E V. A.",
                           "85+200 Km 85+200",
                           "87+450 Cartello Indicatore",
                           "141+300 Cartello Indicatore",
                           "153+100 Cartello Indicatore",
                           "0+200 BORGO ALVENTE",
                           "0+600 Cartello Indicatore",
                           "14+200 Cartello Indicatore",
                           "19+200 Km 19+200",
                       }));
}

TEST(DriverDocuments, TheBuiltInSlowdownOrderIsTheTypedOneByteForByte) {
  const RouteTables t = plot_test::compiled_builtin();
  const DriverDocumentsData d = driver_documents_data(t, "");
  EXPECT_EQ(document_bytes(slowdown_order_lines(d.slowdowns)),
            text_in_bytes(slowdown_order_text()));
}

}  // namespace
}  // namespace compila

namespace compila {
namespace {

// The documents of generated scenarios stay as they are: any change of a row's rule shows here.
TEST(DriverDocuments, GeneratedScenariosGiveStableDocuments) {
  const std::pair<uint64_t, const char*> pins[] = {
      {1, "0f844ea7a843fdf1c8fd702e3bbc024658fab284ed86b70d28650d9b8494ae04"},
      {2, "1f7934333394ccd13841b5f9a5a25f7e42166f561f7f3d4251e9790b4b2532ba"},
      {3, "87e27ea6b0dd3337d8cde288ed95e0bed817e0399900cbca0b7e7f823f52bc44"},
  };
  for (const auto& [seed, digest] : pins) {
    const test::GeneratedScenario s = test::Generator(seed).scenario();
    const RouteTables t = compiled(s.linea, s.treno);
    ASSERT_EQ(t.codice_errore, 0) << seed;
    const DriverDocumentsData d = driver_documents_data(t, s.treno);
    const std::string bytes = document_bytes(train_sheet_lines(d.sheet)) +
                              document_bytes(slowdown_order_lines(d.slowdowns)) +
                              document_bytes(d.notes);
    EXPECT_EQ(sha256_hex(bytes), digest) << seed;
  }
}

}  // namespace
}  // namespace compila
