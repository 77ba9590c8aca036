/*
 * Runs the `documents` command, and `compile --documents`, as a user would and checks the files
 * and messages they leave. The fixture fills one folder with the scenario's texts and binary files
 * and keeps a second one for output. The main rule tested is that the same scenario gives the same
 * documents whichever form it is read from. The other tests cover damaged binaries, the HTML page
 * and a scenario with a fault.
 */
#include "driver/cli_documents.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "documents/rallentamenti.h"
#include "scenario/text_writer.h"
#include "testing/cli_test_support.h"
#include "testing/sha256.h"

namespace compila {
namespace {

using test::Cartella;
using test::esegui;
using test::leggi;
using test::scrivi;

using test::kLineaTxt;
using test::kTrenoTxt;

const std::string kSheet = "Torvellanza_Marsega_KT 730_scheda_treno.txt";
const std::string kOrder = "Torvellanza_Marsega_KT 730_rallentamenti.txt";
const std::string kNotes = "Torvellanza_Marsega_KT 730_note.txt";

class DocumentsCommand : public ::testing::Test {
 protected:
  // A fatal failure inside the helper ends the helper alone; this wrapper makes it fatal here too,
  // so the test body does not run on a half-filled folder.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::testi_e_binari(dir)); }
  Cartella dir;
  Cartella out;
};

TEST_F(DocumentsCommand, TextsBinariesAndTheBuiltInScenarioGiveTheSameDocuments) {
  const test::Esito e =
      esegui({"documents", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", out.file("a")});
  ASSERT_EQ(e.codice, 0) << e.err;
  const std::string a = out.file("a");
  EXPECT_EQ(e.out, "wrote " + join_path(a, kSheet) + "\nwrote " + join_path(a, kOrder) +
                       "\nwrote " + join_path(a, kNotes) + "\n");
  const std::string sheet = leggi(out.file("a/" + kSheet));
  // The hash fixes every byte of the sheet, so any change of its layout or content means a new
  // value here and in the undrawable-point test.
  EXPECT_EQ(sha256_hex(sheet), "3fcad8f6e6f33cf0f73c37de8ddc49e798f02891a1f3585711dd921893bb3fa0");
  EXPECT_EQ(leggi(out.file("a/" + kOrder)), testo_in_byte(slowdown_order_text()));
  EXPECT_EQ(leggi(out.file("a/" + kNotes)).substr(0, 30), "Linea immaginaria Torvellanza ");

  ASSERT_EQ(esegui({"documents", "-o", out.file("b")}).codice, 0);
  ASSERT_EQ(esegui({"documents", "--from-binaries", dir.path(), "-o", out.file("c")}).codice, 0);
  for (const char* other : {"b/", "c/"}) {
    EXPECT_EQ(leggi(out.file(other + kSheet)), sheet) << other;
    EXPECT_EQ(leggi(out.file(other + kOrder)), leggi(out.file("a/" + kOrder))) << other;
  }
  EXPECT_EQ(leggi(out.file("b/" + kNotes)), leggi(out.file("a/" + kNotes)));
  EXPECT_EQ(leggi(out.file("c/" + kNotes)), "");  // the binary files keep no notes
}

TEST_F(DocumentsCommand, BinariesWithADamagedGeometryFileGiveNoDocuments) {
  const std::string geo = dir.file("Torvellanza_Marsega_linea.dat");
  const std::string whole = leggi(geo);
  // Each case damages the file in its own way and must give its own message. For the cut: two
  // elements of 4 bytes, then 10 bytes each, put element 501 (counted from 0) at 8 + 499 * 10 =
  // 4998. Its value starts after two more bytes, at 5000, just where the file now ends. In the
  // last case 634001 is odd, so x and y values cannot pair up.
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"cut", whole.substr(0, 5000),
       "is not a geometry (_linea.dat) file: element 501 value at byte 5000 runs past the end "
       "of the file\n"},
      {"empty", "", "is not a geometry (_linea.dat) file: it is empty\n"},
      {"one value short", whole.substr(0, whole.size() - 2),
       "is not a geometry (_linea.dat) file: it holds 634001 values, not an x and a y for every "
       "point\n"},
  };
  for (const auto& c : cases) {
    scrivi(geo, c.bytes);
    const test::Esito e = esegui({"documents", "--from-binaries", dir.path(), "-o", out.path()});
    EXPECT_EQ(e.codice, 1) << c.what;
    EXPECT_EQ(e.err, "compila_scenario: error: '" + geo + "' " + c.message) << c.what;
    EXPECT_TRUE(out.files().empty()) << c.what;
  }
}

// The documents do not draw the track: a point no picture can draw leaves them as they are.
TEST_F(DocumentsCommand, BinariesWithAnUndrawablePointGiveTheSameDocuments) {
  const std::string geo = dir.file("Torvellanza_Marsega_linea.dat");
  // The halves are equally long, so the y half starts at size / 2. Within it the value lies at 8 +
  // 12343 * 10 + 2 = 123440. The eight bytes are a NaN, stored low byte first; the explicit length
  // is needed because the string starts with zero bytes and would otherwise end up empty.
  std::string bytes = leggi(geo);
  // The y value of point 12345: the x half, the two integer points of the y half, the floats.
  bytes.replace(bytes.size() / 2 + 2 * 4 + (12345 - 2) * 10 + 2, 8,
                std::string("\x00\x00\x00\x00\x00\x00\xf8\x7f", 8));
  scrivi(geo, bytes);
  const test::Esito e = esegui({"documents", "--from-binaries", dir.path(), "-o", out.path()});
  ASSERT_EQ(e.codice, 0) << e.err;
  EXPECT_EQ(sha256_hex(leggi(out.file(kSheet))),
            "3fcad8f6e6f33cf0f73c37de8ddc49e798f02891a1f3585711dd921893bb3fa0");
}

TEST_F(DocumentsCommand, CompileWritesTheDocumentsBesideTheBinaryFiles) {
  const test::Esito e = esegui(
      {"compile", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", out.file("x"), "--documents"});
  ASSERT_EQ(e.codice, 0) << e.err;
  std::vector<std::string> written = folder_names(out.file("x"));
  // Sorted by bytes, so the expected list has "." before "_" and capital "K" before small "l".
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"Torvellanza_Marsega_KT 730.dat",
                                               "Torvellanza_Marsega_KT 730.sim", kNotes, kOrder,
                                               kSheet, "Torvellanza_Marsega_linea.dat"}));
  ASSERT_EQ(esegui({"documents", "-o", out.file("y")}).codice, 0);
  EXPECT_EQ(leggi(out.file("x/" + kSheet)), leggi(out.file("y/" + kSheet)));
}

TEST_F(DocumentsCommand, TheHtmlPageHoldsEveryPageAndLoadsNothing) {
  // Run from inside the output folder without -o, which tests the default folder.
  const test::Esito e = test::esegui_in(out, {"documents", "--html"});
  ASSERT_EQ(e.codice, 0) << e.err;
  EXPECT_EQ(out.files(), (std::vector<std::string>{"Torvellanza_Marsega_KT 730_documenti.html"}));
  const std::string page = leggi(out.file("Torvellanza_Marsega_KT 730_documenti.html"));
  // Searching backwards from index 0 can match at the very start alone, so this checks the page's
  // first characters.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  for (const char* text : {"SCHEDA 1/3", "SCHEDA 3/3", "ORDINE DI RALLENTAMENTO",
                           "VALMERSINO T. - VENTRASCOLA", "@page { size: A4;"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  }
}

TEST_F(DocumentsCommand, AScenarioWithAFaultGivesNoDocuments) {
  // The output folder also holds the inputs here, so the last check looks for "z" alone. The
  // station at 1025 m is off the 50 m grid, which gives status 8, and loading fails before the
  // folder is made.
  const std::string line = out.file("Rotta_linea.txt");
  const std::string train = out.file("Rotta_R 1-.txt");
  scrivi(line, "[generale]\r\nlunghezza percorso, 20000\r\n[curve]\r\n[fine]\r\n");
  scrivi(train,
         "[generale]\r\nvelocita, 0, 100\r\n"
         "stazione, 1025, 2, 400, 0,0,0, 0,0,0, 0,0,0, 0, 8,15,0, STORTA\r\n");
  const test::Esito e = esegui({"documents", line, train, "-o", out.file("z")});
  EXPECT_EQ(e.codice, 1);
  EXPECT_NE(e.err.find("no documents: the compilation recorded status 8"), std::string::npos)
      << e.err;
  EXPECT_FALSE(std::filesystem::exists(out.file("z")));
}

}  // namespace
}  // namespace compila
