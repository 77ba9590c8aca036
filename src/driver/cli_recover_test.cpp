/*
 * Tests recover by the round trip: the built-in texts are compiled and deleted, recover writes
 * them anew, and compiling those must give the same binary files. The other tests damage, remove
 * or rename binaries first and check which of three outcomes follows: a refusal with no texts,
 * texts plus a report and exit code 1, or a mere note with exit code 0. Each test starts from its
 * own fresh folders, but within a test the runs build on what earlier ones left there.
 */
#include "driver/cli_recover.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

// A path as a JSON string holds it: the backslashes of a Windows path doubled.
std::string json_escaped(const std::string& path) {
  // Only backslashes are doubled; quotes and control characters pass unchanged, so it suits plain
  // test paths and is no general JSON encoder.
  std::string out;
  for (char c : path) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

using test::Cartella;
using test::esegui;
using test::leggi;
using test::scrivi;

using test::kBinari;
using test::kLineaDat;
using test::kLineaTxt;
using test::kTrenoDat;
using test::kTrenoSim;
using test::kTrenoTxt;

// The three binary files of the built-in texts, with the texts deleted.
class RecoverCommand : public ::testing::Test {
 protected:
  // With the texts gone, a run that passes must have drawn them from the binaries alone.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::testi_e_binari(bin));
    std::filesystem::remove(bin.file(kLineaTxt));
    std::filesystem::remove(bin.file(kTrenoTxt));
  }
  // The three folders follow the round trip: `bin` holds the inputs, `testi` the recovered texts,
  // `di_nuovo` what compiling those texts gives.
  Cartella bin;
  Cartella testi;
  Cartella di_nuovo;
};

TEST_F(RecoverCommand, TheRecoveredTextsCompileToTheSameFiles) {
  const test::Esito r = esegui({"recover", bin.path(), "-o", testi.path()});
  EXPECT_EQ(r.codice, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "wrote " + testi.file(kLineaTxt) + "\nwrote " + testi.file(kTrenoTxt) + "\n");
  const test::Esito c =
      esegui({"compile", testi.file(kLineaTxt), testi.file(kTrenoTxt), "-o", di_nuovo.path()});
  EXPECT_EQ(c.codice, 0) << c.err;
  EXPECT_EQ(c.err, "");
  for (const std::string& f : kBinari) {
    // Compared inside EXPECT_TRUE, so a mismatch prints the file name and not two binary files.
    EXPECT_TRUE(leggi(bin.file(f)) == leggi(di_nuovo.file(f))) << f;
  }
  // The preamble says where the texts come from.
  EXPECT_EQ(leggi(testi.file(kTrenoTxt)).substr(0, 70),
            "\r\nTesti ricuperati da compila_scenario recover dai file compilati Torv");
}

// Only the line text exists beforehand. The refusal covers the whole run: the train text, which
// nothing blocks, is not written either, as the folder listing shows.
TEST_F(RecoverCommand, ExistingTextsAreReplacedOnlyWithForce) {
  scrivi(testi.file(kLineaTxt), "mine");
  const test::Esito r = esegui({"recover", bin.path(), "-o", testi.path()});
  EXPECT_EQ(r.codice, 1);
  EXPECT_EQ(r.err, "compila_scenario: error: '" + testi.file(kLineaTxt) +
                       "' exists; give --force to replace it\n");
  EXPECT_EQ(leggi(testi.file(kLineaTxt)), "mine");
  EXPECT_EQ(testi.files(), std::vector<std::string>{kLineaTxt});
  EXPECT_EQ(esegui({"recover", bin.path(), "-o", testi.path(), "--force"}).codice, 0);
  EXPECT_NE(leggi(testi.file(kLineaTxt)), "mine");
}

TEST_F(RecoverCommand, WithoutTheGeometryEverythingButTheCurvesComesBack) {
  std::filesystem::remove(bin.file(kLineaDat));
  const test::Esito r = esegui({"recover", bin.path(), "-o", testi.path()});
  EXPECT_EQ(r.codice, 0);
  EXPECT_EQ(r.err, "compila_scenario: note: no geometry file '" + bin.file(kLineaDat) +
                       "': everything but the curves is recovered\n");
  EXPECT_EQ(leggi(testi.file(kLineaTxt)).find("curva"), std::string::npos);
  // The recovered line text holds no curves, so compile is told to make no geometry.
  ASSERT_EQ(esegui({"compile", testi.file(kLineaTxt), testi.file(kTrenoTxt), "-o", di_nuovo.path(),
                    "--no-geometry"})
                .codice,
            0);
  // Starts at 1 to pass over the geometry file, which this test deleted; the route cells and the
  // table must still match byte for byte.
  for (size_t k = 1; k < 3; ++k) {
    EXPECT_TRUE(leggi(bin.file(kBinari[k])) == leggi(di_nuovo.file(kBinari[k]))) << kBinari[k];
  }
}

TEST_F(RecoverCommand, WhatCannotBeReproducedIsReportedAndTheRestWritten) {
  // Cell 300 of the route cells becomes kind 7, which no record writes.
  std::string dat = leggi(bin.file(kTrenoDat));
  // A cell takes 15 bytes and its kind is the first, so cell 300 starts at byte 15 * 300 = 4500.
  // The report places it at 14950 m, which is 299 * 50.
  dat[15 * 300] = 7;
  scrivi(bin.file(kTrenoDat), dat);
  const std::string messaggio =
      bin.file(kTrenoDat) + ": cell 300 (14950 m): cell kind 7 is written by no record\n";
  // The strict run must come first: it leaves the folder empty, which lets the next run write
  // without --force. The third finds those texts and therefore needs --force.
  const test::Esito strict = esegui({"recover", bin.path(), "-o", testi.path(), "--strict"});
  EXPECT_EQ(strict.codice, 1);
  EXPECT_EQ(strict.err, messaggio +
                            "compila_scenario: error: recover found no text for these 1 "
                            "part(s) of the files; nothing written (--strict)\n");
  EXPECT_TRUE(testi.files().empty());

  const test::Esito r = esegui({"recover", bin.path(), "-o", testi.path()});
  EXPECT_EQ(r.codice, 1);
  EXPECT_EQ(r.err, messaggio +
                       "compila_scenario: error: recover found no text for these 1 part(s) of "
                       "the files; the texts give the rest\n");
  // The listing has the train text first, while files_written in the JSON below keeps the order of
  // writing, with the line text first.
  EXPECT_EQ(testi.files(), (std::vector<std::string>{kTrenoTxt, kLineaTxt}));

  const test::Esito j = esegui({"recover", bin.path(), "-o", testi.path(), "--force", "--json"});
  EXPECT_EQ(j.codice, 1);
  // The whole output is compared, so a new, renamed or reordered key fails here. Entry and point
  // are null because the damage lies in a route cell, which has only a position and a cell number.
  EXPECT_EQ(j.out,
            "{\"codice_errore\":1,\"posizione_errore\":0,\"diagnostics\":[{\"severity\":\"error\","
            "\"status\":null,"
            "\"file\":\"" +
                json_escaped(bin.file(kTrenoDat)) +
                "\",\"line\":null,\"column\":null,\"end_column\":null,\"field\":null,\"position\":"
                "14950,\"cell\":300,"
                "\"entry\":null,\"point\":null,\"message\":\"cell kind 7 is written by no "
                "record\"}],\"files_written\":[\"" +
                json_escaped(testi.file(kLineaTxt)) + "\",\"" +
                json_escaped(testi.file(kTrenoTxt)) + "\"]}\n");
}

TEST_F(RecoverCommand, TheReportsAreToldInItalianWithLangIt) {
  // Cell 300 becomes kind 7, which no record writes; station 2 is moved off its 50 m.
  std::string dat = leggi(bin.file(kTrenoDat));
  dat[15 * 300] = 7;
  scrivi(bin.file(kTrenoDat), dat);
  const test::Esito r = esegui({"--lang", "it", "recover", bin.path(), "-o", testi.path()});
  EXPECT_EQ(r.codice, 1);
  // Only the start of the error stream is checked: the cell report comes before the closing
  // summary, whose Italian wording is not tested here.
  EXPECT_TRUE(r.err.starts_with(bin.file(kTrenoDat) +
                                ": cella 300 (14950 m): nessun record scrive il tipo di cella 7\n"))
      << r.err;
}

// Three refusals from three stages: a table that does not decode, a folder in which no scenario is
// found, and named files that are not there.
TEST_F(RecoverCommand, AMissingOrDamagedTableIsARefusal) {
  scrivi(bin.file(kTrenoSim), "xx");
  const test::Esito r = esegui({"recover", bin.path(), "-o", testi.path()});
  EXPECT_EQ(r.codice, 1);
  // rfind with position 0 matches only at the very start, so this is a prefix test; what the file
  // is not is left open.
  EXPECT_EQ(r.err.rfind("compila_scenario: error: '" + bin.file(kTrenoSim) + "' is not a ", 0), 0u)
      << r.err;
  EXPECT_TRUE(testi.files().empty());
  // The first run was refused, so `testi` is still empty and can serve as a folder without a
  // scenario.
  const test::Esito m = esegui({"recover", testi.path(), "-o", testi.path()});
  EXPECT_EQ(m.err, "compila_scenario: error: no scenario in '" + testi.path() +
                       "': no route-cell file NAME.dat beside its table NAME.sim\n");
  // With the names given, the file they name is looked for.
  const test::Esito n = esegui({"recover", testi.path(), "-o", testi.path(), "--linea",
                                "Torvellanza_Marsega", "--treno", "KT 730"});
  EXPECT_EQ(n.err,
            "compila_scenario: error: cannot read '" + testi.file(kTrenoDat) + "': no such file\n");
}

TEST_F(RecoverCommand, TheOneScenarioOfTheFolderIsFoundAndSeveralAreListed) {
  // The files renamed after another line and train (the table keeps its names, so the
  // line and the train are told apart by the geometry file).
  const std::string dat = leggi(bin.file(kTrenoDat));
  const std::string sim = leggi(bin.file(kTrenoSim));
  const std::string geo = leggi(bin.file(kLineaDat));
  Cartella altra;
  scrivi(altra.file("Val_di_Sole_R 2.dat"), dat);
  scrivi(altra.file("Val_di_Sole_R 2.sim"), sim);
  scrivi(altra.file("Val_di_Sole_linea.dat"), geo);
  // No names are given, so they come from the file names, and the texts are named after them. The
  // table still holds the old line name; that is reported as a part without a text, and both texts
  // are written all the same.
  const test::Esito r = esegui({"recover", altra.path(), "-o", testi.path()});
  // Found, and then told apart from the names the table holds.
  EXPECT_EQ(r.out, "wrote " + testi.file("Val_di_Sole_linea.txt") + "\nwrote " +
                       testi.file("Val_di_Sole_R 2-.txt") + "\n");
  EXPECT_NE(r.err.find("sim: entry 85: the line name \"Torvellanza_Marsega\" is not the one "
                       "given, \"Val_di_Sole\""),
            std::string::npos)
      << r.err;

  // A route-cell file beside its table is enough to count as a scenario: this second one has no
  // geometry. The geometry file already there has no .sim beside it and is not listed.
  scrivi(bin.file("Altra_R 9.dat"), dat);
  scrivi(bin.file("Altra_R 9.sim"), sim);
  // --force does not settle the choice; it only concerns texts that exist.
  const test::Esito due = esegui({"recover", bin.path(), "-o", testi.path(), "--force"});
  EXPECT_EQ(due.codice, 1);
  EXPECT_EQ(due.err, "compila_scenario: error: '" + bin.path() +
                         "' holds 2 scenarios; choose one with --linea and --treno:\n"
                         "compila_scenario: error:   --linea \"Altra\" --treno \"R 9\"\n"
                         "compila_scenario: error:   --linea \"Torvellanza_Marsega\" --treno "
                         "\"KT 730\"\n");
  // One name given is enough to choose.
  const test::Esito una =
      esegui({"recover", bin.path(), "-o", testi.path(), "--force", "--treno", "KT 730"});
  EXPECT_EQ(una.codice, 0) << una.err;
}

TEST_F(RecoverCommand, ThePreambleIsWindows1252WithItsAccents) {
  ASSERT_EQ(esegui({"recover", bin.path(), "-o", testi.path()}).codice, 0);
  const std::string t = leggi(testi.file(kTrenoTxt));
  // In Windows-1252 each accented letter is one byte: F9 is ù, E8 is è and EC is ì. A preamble
  // left in UTF-8 would have two bytes for each, and neither search would find its phrase.
  EXPECT_NE(t.find("Dove pi\xF9 valori danno gli stessi byte si \xE8 scelto il pi\xF9 semplice"),
            std::string::npos);
  EXPECT_NE(t.find("Sono s\xEC altri testi"), std::string::npos);
}

}  // namespace
}  // namespace compila
