/*
 * Runs the program's recover command on files in folders of their own and checks exit code,
 * console output and what was written. Each test starts from the binaries alone in bin, has
 * recover write into texts and, where the round trip matters, compiles those texts into again to
 * compare bytes. Several tests run the command repeatedly on the same texts folder, so what one
 * run leaves there decides whether the next needs --force.
 */
#include "driver/cli_recover.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

// A path as a JSON string holds it: the backslashes of a Windows path doubled.
std::string json_escaped(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

using test::Folder;
using test::read_file;
using test::run_program;
using test::write_file;

using test::kBinaries;
using test::kLineaDat;
using test::kLineaTxt;
using test::kTrenoDat;
using test::kTrenoSim;
using test::kTrenoTxt;

// The three binary files of the built-in texts, with the texts deleted.
class RecoverCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside a helper only leaves the helper. The macro carries it out to SetUp,
    // and gtest then skips the test body instead of running it without binaries.
    ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(bin));
    std::filesystem::remove(bin.file(kLineaTxt));
    std::filesystem::remove(bin.file(kTrenoTxt));
  }
  Folder bin;
  Folder texts;
  // Recompiled files go here and not into bin, where they would overwrite the originals they are
  // compared with.
  Folder again;
};

TEST_F(RecoverCommand, TheRecoveredTextsCompileToTheSameFiles) {
  const test::Outcome r = run_program({"recover", bin.path(), "-o", texts.path()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "wrote " + texts.file(kLineaTxt) + "\nwrote " + texts.file(kTrenoTxt) + "\n");
  const test::Outcome c =
      run_program({"compile", texts.file(kLineaTxt), texts.file(kTrenoTxt), "-o", again.path()});
  EXPECT_EQ(c.code, 0) << c.err;
  EXPECT_EQ(c.err, "");
  for (const std::string& f : kBinaries) {
    // Compared with == inside EXPECT_TRUE so that a mismatch prints the file's name and not two
    // binary contents.
    EXPECT_TRUE(read_file(bin.file(f)) == read_file(again.file(f))) << f;
  }
  // The preamble says where the texts come from.
  EXPECT_EQ(read_file(texts.file(kTrenoTxt)).substr(0, 70),
            "\r\nTesti ricuperati da compila_scenario recover dai file compilati Torv");
}

TEST_F(RecoverCommand, ExistingTextsAreReplacedOnlyWithForce) {
  write_file(texts.file(kLineaTxt), "mine");
  // One existing text is enough to refuse the whole command: the train text is not there yet, and
  // the file list below shows that it is not written either.
  const test::Outcome r = run_program({"recover", bin.path(), "-o", texts.path()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "compila_scenario: error: '" + texts.file(kLineaTxt) +
                       "' exists; give --force to replace it\n");
  EXPECT_EQ(read_file(texts.file(kLineaTxt)), "mine");
  EXPECT_EQ(texts.files(), std::vector<std::string>{kLineaTxt});
  EXPECT_EQ(run_program({"recover", bin.path(), "-o", texts.path(), "--force"}).code, 0);
  EXPECT_NE(read_file(texts.file(kLineaTxt)), "mine");
}

TEST_F(RecoverCommand, WithoutTheGeometryEverythingButTheCurvesComesBack) {
  std::filesystem::remove(bin.file(kLineaDat));
  const test::Outcome r = run_program({"recover", bin.path(), "-o", texts.path()});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "compila_scenario: note: no geometry file '" + bin.file(kLineaDat) +
                       "': everything but the curves is recovered\n");
  EXPECT_EQ(read_file(texts.file(kLineaTxt)).find("curva"), std::string::npos);
  ASSERT_EQ(run_program({"compile", texts.file(kLineaTxt), texts.file(kTrenoTxt), "-o",
                         again.path(), "--no-geometry"})
                .code,
            0);
  // Starts at 1 because the geometry file, deleted from bin above, has nothing to be compared
  // with; this relies on kBinaries holding it first.
  for (size_t k = 1; k < 3; ++k) {
    EXPECT_TRUE(read_file(bin.file(kBinaries[k])) == read_file(again.file(kBinaries[k])))
        << kBinaries[k];
  }
}

TEST_F(RecoverCommand, WhatCannotBeReproducedIsReportedAndTheRestWritten) {
  // Cell 300 of the route cells becomes kind 7, which no record writes.
  std::string dat = read_file(bin.file(kTrenoDat));
  // Cell n has its kind at byte 15 * n, so that of cell 300 is at 4500. Cells are 50 m long and
  // counted from 1, which gives the position in the message: (300 - 1) * 50 = 14950 m.
  dat[15 * 300] = 7;
  write_file(bin.file(kTrenoDat), dat);
  const std::string message =
      bin.file(kTrenoDat) + ": cell 300 (14950 m): cell kind 7 is written by no record\n";
  // The strict run comes first: it leaves the folder empty, which is what lets the next run write
  // without --force.
  const test::Outcome strict = run_program({"recover", bin.path(), "-o", texts.path(), "--strict"});
  EXPECT_EQ(strict.code, 1);
  EXPECT_EQ(strict.err, message +
                            "compila_scenario: error: recover found no text for these 1 "
                            "part(s) of the files; nothing written (--strict)\n");
  EXPECT_TRUE(texts.files().empty());

  const test::Outcome r = run_program({"recover", bin.path(), "-o", texts.path()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, message +
                       "compila_scenario: error: recover found no text for these 1 part(s) of "
                       "the files; the texts give the rest\n");
  EXPECT_EQ(texts.files(), (std::vector<std::string>{kTrenoTxt, kLineaTxt}));

  const test::Outcome j =
      run_program({"recover", bin.path(), "-o", texts.path(), "--force", "--json"});
  EXPECT_EQ(j.code, 1);
  // codice_errore is 1 here, not the 0 that refusal_json gives a refused command: the texts were
  // written and are listed. Line and column are null because the fault lies in a binary file,
  // placed by position and cell instead.
  EXPECT_EQ(j.out,
            "{\"codice_errore\":1,\"posizione_errore\":0,\"diagnostics\":[{\"severity\":\"error\","
            "\"status\":null,"
            "\"file\":\"" +
                json_escaped(bin.file(kTrenoDat)) +
                "\",\"line\":null,\"column\":null,\"end_column\":null,\"field\":null,\"position\":"
                "14950,\"cell\":300,"
                "\"entry\":null,\"point\":null,\"message\":\"cell kind 7 is written by no "
                "record\"}],\"files_written\":[\"" +
                json_escaped(texts.file(kLineaTxt)) + "\",\"" +
                json_escaped(texts.file(kTrenoTxt)) + "\"]}\n");
}

TEST_F(RecoverCommand, TheReportsAreToldInItalianWithLangIt) {
  // Cell 300 becomes kind 7, which no record writes; station 2 is moved off its 50 m.
  std::string dat = read_file(bin.file(kTrenoDat));
  dat[15 * 300] = 7;
  write_file(bin.file(kTrenoDat), dat);
  const test::Outcome r = run_program({"--lang", "it", "recover", bin.path(), "-o", texts.path()});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.starts_with(bin.file(kTrenoDat) +
                                ": cella 300 (14950 m): nessun record scrive il tipo di cella 7\n"))
      << r.err;
}

TEST_F(RecoverCommand, AMissingOrDamagedTableIsARefusal) {
  write_file(bin.file(kTrenoSim), "xx");
  const test::Outcome r = run_program({"recover", bin.path(), "-o", texts.path()});
  EXPECT_EQ(r.code, 1);
  // rfind with position 0 can match only at the start, so this is a prefix test; what follows is
  // the decoder's own wording.
  EXPECT_EQ(r.err.rfind("compila_scenario: error: '" + bin.file(kTrenoSim) + "' is not a ", 0), 0u)
      << r.err;
  EXPECT_TRUE(texts.files().empty());
  const test::Outcome m = run_program({"recover", texts.path(), "-o", texts.path()});
  EXPECT_EQ(m.err, "compila_scenario: error: no scenario in '" + texts.path() +
                       "': no route-cell file NAME.dat beside its table NAME.sim\n");
  // With the names given, the file they name is looked for.
  const test::Outcome n = run_program({"recover", texts.path(), "-o", texts.path(), "--linea",
                                       "Torvellanza_Marsega", "--treno", "KT 730"});
  EXPECT_EQ(n.err,
            "compila_scenario: error: cannot read '" + texts.file(kTrenoDat) + "': no such file\n");
}

TEST_F(RecoverCommand, TheOneScenarioOfTheFolderIsFoundAndSeveralAreListed) {
  // The files renamed after another line and train (the table keeps its names, so the
  // line and the train are told apart by the geometry file).
  const std::string dat = read_file(bin.file(kTrenoDat));
  const std::string sim = read_file(bin.file(kTrenoSim));
  const std::string geo = read_file(bin.file(kLineaDat));
  Folder other;
  // The name alone could be split after any underscore, say into line "Val" and train "di_Sole_R
  // 2". Val_di_Sole_linea.dat settles it: the line is Val_di_Sole, and the train is what remains,
  // R 2.
  write_file(other.file("Val_di_Sole_R 2.dat"), dat);
  write_file(other.file("Val_di_Sole_R 2.sim"), sim);
  write_file(other.file("Val_di_Sole_linea.dat"), geo);
  const test::Outcome r = run_program({"recover", other.path(), "-o", texts.path()});
  // Found, and then told apart from the names the table holds.
  EXPECT_EQ(r.out, "wrote " + texts.file("Val_di_Sole_linea.txt") + "\nwrote " +
                       texts.file("Val_di_Sole_R 2-.txt") + "\n");
  // The output paths follow the files' names; that the table holds another name is reported, not
  // silently resolved.
  EXPECT_NE(r.err.find("sim: entry 85: the line name \"Torvellanza_Marsega\" is not the one "
                       "given, \"Val_di_Sole\""),
            std::string::npos)
      << r.err;

  write_file(bin.file("Altra_R 9.dat"), dat);
  write_file(bin.file("Altra_R 9.sim"), sim);
  const test::Outcome two = run_program({"recover", bin.path(), "-o", texts.path(), "--force"});
  EXPECT_EQ(two.code, 1);
  EXPECT_EQ(two.err, "compila_scenario: error: '" + bin.path() +
                         "' holds 2 scenarios; choose one with --linea and --treno:\n"
                         "compila_scenario: error:   --linea \"Altra\" --treno \"R 9\"\n"
                         "compila_scenario: error:   --linea \"Torvellanza_Marsega\" --treno "
                         "\"KT 730\"\n");
  // One name given is enough to choose.
  const test::Outcome one =
      run_program({"recover", bin.path(), "-o", texts.path(), "--force", "--treno", "KT 730"});
  // The names chosen here are the ones the table holds, so the mismatch reported for the renamed
  // copy does not arise.
  EXPECT_EQ(one.code, 0) << one.err;
}

TEST_F(RecoverCommand, ThePreambleIsWindows1252WithItsAccents) {
  ASSERT_EQ(run_program({"recover", bin.path(), "-o", texts.path()}).code, 0);
  const std::string t = read_file(texts.file(kTrenoTxt));
  // In Windows-1252 each accented letter is one byte: F9 is u grave, E8 is e grave. UTF-8 would
  // take two, C3 B9 and C3 A8, and the search would fail.
  EXPECT_NE(t.find("Dove pi\xF9 valori danno gli stessi byte si \xE8 scelto il pi\xF9 semplice"),
            std::string::npos);
  // A hex escape swallows every hex digit after it; the space is what keeps the a of "altri" out
  // of \xEC.
  EXPECT_NE(t.find("Sono s\xEC altri testi"), std::string::npos);
}

}  // namespace
}  // namespace compila
