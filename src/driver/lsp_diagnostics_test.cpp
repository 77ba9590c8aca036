#include "driver/lsp_diagnostics.h"

#include <gtest/gtest.h>

#include "testing/small_texts.h"

namespace compila {
namespace {

std::vector<EditorDiagnostic> diagnostics_of(const std::string& linea, const std::string& treno) {
  const TextPair pair{linea, treno, "V_linea.txt", "V_R-.txt"};
  return editor_diagnostics(compile_pair(pair), pair);
}

TEST(LspDiagnostics, FixesComeWithTheWarningsThatCarryOne) {
  // A misspelt keyword, a name typed in UTF-8 and a short record of numbers. The short
  // record comes last: the reader takes the next line's first field as its missing value,
  // and a station there would be lost with its name.
  std::string treno = test::kTreno;
  // The misspelt word has seven letters, so its fix runs from column 1 to an end column of 8.
  treno.replace(treno.find("velocita"), 8, "velcita");
  treno.replace(treno.find("ALFA"), 4, "CITT\xC3\x80");
  treno.erase(treno.find("aderenza,    0,   30\r\n"), 22);
  // The shortened record is 14 bytes long, so its fix is an insertion at column 15, with start and
  // end equal.
  treno.insert(treno.find("[fine]"), "aderenza,    0\r\n");
  const std::vector<EditorDiagnostic> all = diagnostics_of(test::kLinea, treno);
  std::vector<std::string> fixes;
  for (const EditorDiagnostic& d : all) {
    if (!d.fix) continue;
    fixes.push_back(d.code + " " + std::to_string(d.fix->place.line) + ":" +
                    std::to_string(d.fix->place.column) + "-" +
                    std::to_string(d.fix->place.end_column) + " " + d.fix->title + " [" +
                    d.fix->replacement + "]");
  }
  EXPECT_EQ(fixes,
            (std::vector<std::string>{"unknown-keyword 2:1-8 write `velocita` [velocita]",
                                      "utf8 3:83-89 write the character in Windows-1252 [CITT\xC0]",
                                      "value-count 4:15-15 add the missing value as 0 [, 0]"}));
}

TEST(LspDiagnostics, AStatusStandsOnItsFieldAndNamesTheRecordItConflictsWith) {
  std::string linea = test::kLinea;
  linea.insert(linea.find("[fine]"),
               "cartello_indicatore,  5000,   (A)\r\ncartello_indicatore,  5000,   (B)\r\n");
  const std::vector<EditorDiagnostic> all = diagnostics_of(linea, test::kTreno);
  ASSERT_EQ(all.size(), 1u);
  const EditorDiagnostic& d = all[0];
  EXPECT_EQ(d.code, "6");
  EXPECT_EQ(d.severity, EditorSeverity::error);
  EXPECT_EQ(d.place.line, 6);
  EXPECT_EQ(d.place.column, 1);
  EXPECT_EQ(d.place.end_column, 20);
  EXPECT_EQ(d.message,
            "a sign caption's cell is already taken by the sign caption at V_linea.txt:5 (5000 m)");
  ASSERT_TRUE(d.related);
  EXPECT_EQ(d.related->line, 5);
  EXPECT_EQ(d.related->column, 1);
  EXPECT_EQ(d.related->end_column, 20);
  EXPECT_EQ(d.related->text, SourceText::line);
}

// A status about one value stands on the bytes the reader took for it: a number ends at a
// blank, not at the next comma.
TEST(LspDiagnostics, AStatusAboutAValueSpansTheBytesTheReaderTook) {
  const std::string treno =
      "[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\n"
      "stazione,  1025 9,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n"
      "[fine]\r\n";
  const std::vector<EditorDiagnostic> all = diagnostics_of(test::kLinea, treno);
  std::vector<std::string> told;
  for (const EditorDiagnostic& d : all) {
    told.push_back(d.code + " " + std::to_string(d.place.line) + ":" +
                   std::to_string(d.place.column) + "-" + std::to_string(d.place.end_column));
  }
  // The strict reading tells the shift the blank makes; the status stands on `1025` alone.
  EXPECT_EQ(told, (std::vector<std::string>{"value-count 4:85-89", "8 4:12-16"}));
}

}  // namespace
}  // namespace compila
