// `compile` and `check` on small texts written for each kind of fault, and on the built-in
// texts in the forms an author's editor may save them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "base/file_names.h"
#include "compiler/identity_codes.h"
#include "compiler/memory_source_texts.h"
#include "inspect/dump.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"
#include "testing/cli_test_support.h"
#include "testing/compile_and_write.h"
#include "testing/small_texts.h"

namespace compila {
namespace {

using test::Folder;
using test::read_file;
using test::run_program;
using test::write_file;

using test::kLinea;
using test::kTreno;

// Line 5: the second caption in the cell of the first.
constexpr const char* kLineaTwoCartelli =
    "[generale]\r\n"
    "lunghezza percorso,    10000\r\n"
    "[curve]\r\n"
    "cartello_indicatore,   500,   (A)\r\n"
    "cartello_indicatore,   500,   (B)\r\n"
    "[fine]\r\n";

// Line 4: a station off the 50 m grid.
constexpr const char* kTrenoCrookedStazione =
    "[generale]\r\n"
    "velocita,    0,   100\r\n"
    "aderenza,    0,   30\r\n"
    "stazione,  1025,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n"
    "[fine]\r\n";

// Three signals in cells 69, 70 and 71 before the warning board of a slowdown at 5000 m
// (board in cell 77): the signal in cell 71 finds both cells before it taken by signals.
constexpr const char* kTrenoCloseSignals =
    "[generale]\r\n"
    "velocita,    0,   100\r\n"
    "aderenza,    0,   30\r\n"
    "segnale,  3400,  1,  0,  0,  0,  0,  1,  0,  0,  0,  0\r\n"
    "segnale,  3450,  1,  0,  0,  0,  0,  1,  0,  0,  0,  0\r\n"
    "segnale,  3500,  1,  0,  0,  0,  0,  1,  0,  0,  0,  0\r\n"
    "rallentamento,  5000,  50,  300,  0,  0,  0\r\n"
    "[fine]\r\n";

using test::kLineaCartelloInCell1;

// The text is taken by value, so the caller's string keeps its carriage returns. Line feeds stay:
// "[fine]\r\n" becomes "[fine]\n".
std::string without_cr(std::string s) {
  std::erase(s, '\r');
  return s;
}

// Inputs and outputs have separate folders, so out_.files() lists what a run left there and
// in_.files() would show a stray file beside the texts. Some tests write the texts themselves
// instead of calling compila(), to name another output folder or to read the file times before the
// run.
class CompileTest : public ::testing::Test {
 protected:
  // Writes the two texts as X_linea.txt and X_T-.txt and compiles them into the folder.
  test::Outcome compila(const std::string& linea, const std::string& treno,
                        std::vector<std::string> extra = {},
                        const std::string& command = "compile") {
    // A second call in the same test overwrites both texts but does not clear the output folder,
    // so files of an earlier run are still there unless the test removes them.
    write_file(linea_txt(), linea);
    write_file(treno_txt(), treno);
    std::vector<std::string> args{command, linea_txt(), treno_txt()};
    // `check` writes nothing, so it is run without an output folder.
    if (command == "compile") {
      args.push_back("-o");
      args.push_back(out_.path());
    }
    // The extra options go last and in the order given, which keeps an option and its value, such
    // as "--treno" and a name, next to each other.
    args.insert(args.end(), extra.begin(), extra.end());
    return run_program(args);
  }
  std::string linea_txt() const { return in_.file("X_linea.txt"); }
  std::string treno_txt() const { return in_.file("X_T-.txt"); }
  std::string output(const std::string& name) const { return out_.file(name); }
  // The last diagnostic line on standard error.
  static std::string last_line(const std::string& err) {
    // Trailing line feeds are skipped first, then the line feed before the last line is sought.
    // For "a\nbc\n" end is 3 and start is 1, so two characters from index 2 give "bc". With a
    // single line start is npos, and end - npos wraps round to end + 1, which is that line's
    // length. Empty input gives an empty string.
    const size_t end = err.find_last_not_of('\n');
    const size_t start = err.rfind('\n', end);
    return err.substr(start == std::string::npos ? 0 : start + 1, end - start);
  }

  // Holds the two texts; the tests expect a run to add nothing here and to change neither file.
  Folder in_;
  Folder out_;
};

// The line name comes from X_linea.txt and the train name from X_T-.txt without its closing
// hyphen. The same two names must stand in the table file's entries as well as in the file names.
TEST_F(CompileTest, WritesTheThreeFilesUnderTheNamesTheTextsImply) {
  const test::Outcome e = compila(kLinea, kTreno);
  ASSERT_EQ(e.code, 0) << e.err;
  EXPECT_EQ(e.err, "");
  EXPECT_EQ(out_.files(), (std::vector<std::string>{"X_T.dat", "X_T.sim", "X_linea.dat"}));
  const DecodedTable t = read_table(read_file(output("X_T.sim")));
  EXPECT_EQ(t[entry_role::linea].nome, "X");
  EXPECT_EQ(t[entry_role::ripetizione].nome, "T");
  EXPECT_EQ(read_cells(read_file(output("X_T.dat"))).size(), 341u);  // (10000 + 7000) / 50 + 1
}

// The order of the runs matters: two that must fail without making the folder, then one that must
// make it. A successful run placed earlier would leave "a" behind, and the checks that it does not
// exist would fail.
TEST_F(CompileTest, MakesAMissingOutputFolderOnlyWhenItWritesIntoIt) {
  const std::string fresh = output("a");
  write_file(linea_txt(), kLineaTwoCartelli);
  write_file(treno_txt(), kTreno);
  // Without --keep-going the doubled caption stops the run, and the output folder must not be made
  // for a run that writes nothing.
  EXPECT_EQ(run_program({"compile", linea_txt(), treno_txt(), "-o", fresh}).code, 1);
  EXPECT_FALSE(std::filesystem::exists(output("a")));
  // With a sound line text, the missing parent folder is the one thing left that can stop the next
  // run.
  write_file(linea_txt(), kLinea);
  // Only the folder named is made, never its parents.
  const test::Outcome deep =
      run_program({"compile", linea_txt(), treno_txt(), "-o", output("a/b")});
  EXPECT_EQ(deep.code, 1);
  EXPECT_EQ(deep.err, "compila_scenario: error: cannot create the output folder '" + output("a/b") +
                          "': the folder '" + fresh + "' does not exist\n");
  EXPECT_FALSE(std::filesystem::exists(output("a")));
  ASSERT_EQ(run_program({"compile", linea_txt(), treno_txt(), "-o", fresh}).code, 0);
  EXPECT_TRUE(std::filesystem::exists(fresh + "/X_T.dat"));
}

// The planted file holds "old", which no compilation would produce, so any rewriting of it shows.
// It is also why the folder still lists three names although the run writes two.
TEST_F(CompileTest, NoGeometryWritesNoGeometryFileAndLeavesAnOldOneAlone) {
  write_file(output("X_linea.dat"), "old");
  const test::Outcome e = compila(kLinea, kTreno, {"--no-geometry"});
  ASSERT_EQ(e.code, 0) << e.err;
  EXPECT_EQ(read_file(output("X_linea.dat")), "old");
  EXPECT_EQ(out_.files(), (std::vector<std::string>{"X_T.dat", "X_T.sim", "X_linea.dat"}));
}

TEST_F(CompileTest, LeavesTheInputTextsAsTheyWere) {
  // The faulty text comes first: with --keep-going it is still written out, so the inputs are
  // checked both after a run that records a status and after one that does not.
  for (const char* linea : {kLineaTwoCartelli, kLinea}) {
    write_file(linea_txt(), linea);
    write_file(treno_txt(), kTreno);
    // The times are read before the run because a rewrite with identical bytes would pass the
    // content checks and show up in the time alone.
    const auto linea_time = std::filesystem::last_write_time(linea_txt());
    const auto treno_time = std::filesystem::last_write_time(treno_txt());
    // The exit code is not looked at, since it differs between the two texts; what counts here is
    // what happens to the input files.
    run_program({"compile", linea_txt(), treno_txt(), "-o", out_.path(), "--keep-going"});
    EXPECT_EQ(read_file(linea_txt()), linea);
    EXPECT_EQ(read_file(treno_txt()), kTreno);
    EXPECT_EQ(std::filesystem::last_write_time(linea_txt()), linea_time);
    EXPECT_EQ(std::filesystem::last_write_time(treno_txt()), treno_time);
  }
  EXPECT_EQ(in_.files(), (std::vector<std::string>{"X_T-.txt", "X_linea.txt"}));
  // Both rounds write the same three names, so the second replaces the files of the first and the
  // count stays at three.
  EXPECT_EQ(out_.files().size(), 3u);
}

// The sound texts and the faulty ones are both tried, because neither result may leave a file. The
// summary goes to standard output and standard error stays empty when there is nothing to report.
TEST_F(CompileTest, CheckWritesNothing) {
  const test::Outcome ok = compila(kLinea, kTreno, {}, "check");
  EXPECT_EQ(ok.code, 0) << ok.err;
  EXPECT_EQ(ok.err, "");
  EXPECT_EQ(ok.out, "ok: 10000 m of route, 1 station, 0 signals, 0 slowdowns; 0 warnings\n");
  const test::Outcome bad = compila(kLineaTwoCartelli, kTreno, {}, "check");
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(out_.files().empty());
  EXPECT_EQ(in_.files(), (std::vector<std::string>{"X_T-.txt", "X_linea.txt"}));
}

// The whole of standard error is compared, so wording, order and underline are all fixed. The
// error points at the second caption and a note points back at the first, the record that holds
// the cell. The quoted source lines end in a bare line feed although the text file has "\r\n".
TEST_F(CompileTest, LineHalfStatusNamesTheLineAndPosition) {
  const test::Outcome e = compila(kLineaTwoCartelli, kTreno);
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.err, linea_txt() + ":5:1: error: a sign caption's cell is already taken by the " +
                       "sign caption at " + linea_txt() + ":4 [6] (500 m)\n" +
                       "cartello_indicatore,   500,   (B)\n" + "^~~~~~~~~~~~~~~~~~~\n" +
                       linea_txt() +
                       ":4:1: note: the record that holds the cell\n"
                       "cartello_indicatore,   500,   (A)\n^~~~~~~~~~~~~~~~~~~\n");
  EXPECT_TRUE(out_.files().empty());
}

// Column 12 is where the value starts: "stazione," fills columns 1 to 9, two spaces follow, and
// 1025 begins at 12. Hence the eleven spaces before the underline, which is as wide as the four
// digits. The number in brackets is the status.
TEST_F(CompileTest, TrainHalfStatusNamesTheLineAndPosition) {
  const test::Outcome e = compila(kLinea, kTrenoCrookedStazione);
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.err,
            treno_txt() +
                ":4:12: error: station value 1, position: 1025 is not a multiple of 50 [8] "
                "(1025 m)\n" +
                "stazione,  1025,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
                "ALFA\n           ^~~~\n");
}

// Three independent faults, one in the line text and two in the train text: one check lists
// them all, in text order, while the status stays that of the first.
TEST_F(CompileTest, CheckListsEveryIndependentFaultInOneRun) {
  const std::string treno = std::string(kTrenoCrookedStazione)
                                .replace(std::string(kTrenoCrookedStazione).find("[fine]"), 6,
                                         "stazione,  3000,  2,  750,  0,  0,  0,  0,  0,  0,  0,  "
                                         "0,  0,  0,  13,  45,  0,  BETA\r\n"
                                         "[fine]");
  // Both commands must print the same list. `compile` runs without --keep-going here, so it writes
  // nothing either.
  for (const char* command : {"check", "compile"}) {
    SCOPED_TRACE(command);
    const test::Outcome e = compila(kLineaTwoCartelli, treno, {}, command);
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.err,
              linea_txt() + ":5:1: error: a sign caption's cell is already taken by the sign " +
                  "caption at " + linea_txt() + ":4 [6] (500 m)\n" +
                  "cartello_indicatore,   500,   (B)\n^~~~~~~~~~~~~~~~~~~\n" + linea_txt() +
                  ":4:1: note: the record that holds the cell\n"
                  "cartello_indicatore,   500,   (A)\n^~~~~~~~~~~~~~~~~~~\n" +
                  treno_txt() +
                  ":4:12: error: station value 1, position: 1025 is not a multiple of 50 [8] "
                  "(1025 m)\n" +
                  "stazione,  1025,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,"
                  "  ALFA\n           ^~~~\n" +
                  treno_txt() +
                  ":5:23: error: station value 3, length: 750 is not a multiple of 100 [9] "
                  "(3000 m)\n" +
                  "stazione,  3000,  2,  750,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  45,  0,"
                  "  BETA\n                      ^~~\n");
    EXPECT_TRUE(out_.files().empty());
  }
  // The JSON form has three diagnostics for the three errors: the note about the first caption is
  // not counted as one of its own. The top-level status and position are those of the first fault,
  // 6 at 500 m.
  const test::Outcome j = compila(kLineaTwoCartelli, treno, {"--json"}, "check");
  const nlohmann::json k = nlohmann::json::parse(j.out);
  EXPECT_EQ(k["codice_errore"], 6);
  EXPECT_EQ(k["posizione_errore"], 500);
  ASSERT_EQ(k["diagnostics"].size(), 3u);
  EXPECT_EQ(k["diagnostics"][2]["column"], 23);
}

// This fault is found after the records have been read, so the message names the train text
// without a line or column and gives a cell instead. The signal at 3500 m is in cell 71 (3500 / 50
// + 1), and the position printed with that cell is 71 * 50 = 3550 m.
TEST_F(CompileTest, FinishingPassStatusNamesTheCellAndPosition) {
  const test::Outcome e = compila(kLinea, kTrenoCloseSignals);
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(last_line(e.err), treno_txt() +
                                  ": error: a signal before a slowdown warning board has no "
                                  "free cell for its point [11] (cell 71, 3550 m)");
}

// --keep-going carries a run past recorded statuses, but not past this stop: the cells cannot be
// completed when the reserved field is taken, so no file of the set appears. The message names the
// output file, because the fault lies in the cells and not in a line of text.
TEST_F(CompileTest, AStampStopIsADiagnosticAndWritesNothingEvenWhenKeepingGoing) {
  const test::Outcome e = compila(kLineaCartelloInCell1, kTreno, {"--keep-going"});
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(last_line(e.err),
            "X_T.dat: error: a reserved identity-code field is already taken [1251] (cell 1)");
  EXPECT_EQ(e.err.find("Errore n."), std::string::npos);
  EXPECT_TRUE(out_.files().empty());
}

TEST_F(CompileTest, KeepGoingWritesExactlyWhatTheBuiltInRunWrites) {
  const test::Outcome e = compila(kLineaTwoCartelli, kTrenoCrookedStazione, {"--keep-going"});
  EXPECT_EQ(e.code, 1);
  // Both statuses, in the order recorded.
  EXPECT_NE(e.err.find("[6]"), std::string::npos);
  // The line text's status must be printed before the train text's, matching the order in which
  // the two halves are compiled.
  EXPECT_LT(e.err.find("[6]"), e.err.find("[8]")) << e.err;
  ASSERT_EQ(out_.files(), (std::vector<std::string>{"X_T.dat", "X_T.sim", "X_linea.dat"}));

  // The reference is made by calling the compiler directly on the same texts from memory, with
  // neither command line nor input files. It needs the names X and T, which the command takes from
  // its file names, because the table file stores them and a different name would change the
  // bytes.
  Folder ref;
  RouteTables t;
  t.nome_linea = "X";
  t.nome_treno = "T";
  MemorySourceTexts sources(kLineaTwoCartelli, kTrenoCrookedStazione);
  test::compile_and_write(t, 1, sources, native_file_system(), FileNames{ref.path(), "X", "T"});
  for (const char* name : {"X_T.dat", "X_T.sim", "X_linea.dat"}) {
    EXPECT_EQ(read_file(output(name)), read_file(ref.file(name))) << name;
  }
}

// Two failures meet in this test: a recorded status, which --keep-going lets pass, and an output
// that cannot be replaced. Both must be reported, and the second must not hide the first.
TEST_F(CompileTest, AFailedWriteStillReportsTheStatusesAndWritesNoneOfTheSet) {
  // A folder in the place of the table file: it is found before anything is written, and the
  // set is all or none, so the geometry is not written either.
  std::filesystem::create_directories(output("X_T.sim"));
  const test::Outcome e = compila(kLineaTwoCartelli, kTreno, {"--keep-going"});
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(e.err.find("[6]"), std::string::npos) << e.err;
  EXPECT_NE(e.err.find("X_T.sim"), std::string::npos) << e.err;
  EXPECT_NE(e.err.find("cannot replace '" + output("X_T.sim") + "': a folder is in its place"),
            std::string::npos)
      << e.err;
  // Nothing was written, so standard output must not claim any file.
  EXPECT_EQ(e.out, "");
  EXPECT_FALSE(std::filesystem::exists(output("X_linea.dat")));

  // The folder is still in the way, so the same failure is reached again, this time as JSON.
  const test::Outcome j = compila(kLineaTwoCartelli, kTreno, {"--keep-going", "--json"});
  EXPECT_EQ(j.code, 1);
  const nlohmann::json k = nlohmann::json::parse(j.out);
  EXPECT_EQ(k["codice_errore"], 6);
  // The failed write is the last diagnostic of the one object; nothing on standard error.
  ASSERT_EQ(k["diagnostics"].size(), 2u);
  EXPECT_EQ(k["diagnostics"][1]["severity"], "error");
  // A failed write has no compiler status, hence null, and codice_errore keeps the 6 of the
  // doubled caption.
  EXPECT_TRUE(k["diagnostics"][1]["status"].is_null());
  EXPECT_NE(k["diagnostics"][1]["message"].get<std::string>().find("X_T.sim"), std::string::npos)
      << j.out;
  EXPECT_TRUE(k["files_written"].empty()) << j.out;
  EXPECT_EQ(j.err, "");
}

// With --json the diagnostics move to standard output as one object and standard error stays
// empty, even when the run fails.
TEST_F(CompileTest, JsonReportParsesAndListsStatusesAndFiles) {
  const test::Outcome bad = compila(kLineaTwoCartelli, kTreno, {"--json"});
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.err, "");
  const nlohmann::json j = nlohmann::json::parse(bad.out);
  EXPECT_EQ(j["codice_errore"], 6);
  EXPECT_EQ(j["posizione_errore"], 500);
  ASSERT_EQ(j["diagnostics"].size(), 1u);
  EXPECT_EQ(j["diagnostics"][0]["status"], 6);
  EXPECT_EQ(j["diagnostics"][0]["file"], linea_txt());
  EXPECT_EQ(j["diagnostics"][0]["line"], 5);
  EXPECT_EQ(j["diagnostics"][0]["position"], 500);
  // This fault is placed by text line and position; the cell is null rather than left out, so the
  // key can be read in either case.
  EXPECT_TRUE(j["diagnostics"][0]["cell"].is_null());
  EXPECT_EQ(j["diagnostics"][0]["message"],
            "a sign caption's cell is already taken by the sign caption at " + linea_txt() + ":4");
  EXPECT_TRUE(j["files_written"].empty());

  const test::Outcome ok = compila(kLinea, kTreno, {"--json", "--no-geometry"});
  ASSERT_EQ(ok.code, 0) << ok.err;
  const nlohmann::json k = nlohmann::json::parse(ok.out);
  EXPECT_EQ(k["codice_errore"], 0);
  EXPECT_TRUE(k["diagnostics"].empty());
  // A braced list of two strings becomes a JSON array. The order is checked too: the table file is
  // written before the cells, and --no-geometry keeps the third name out.
  EXPECT_EQ(k["files_written"], (nlohmann::json{output("X_T.sim"), output("X_T.dat")}));
}

// The options replace the names X and T taken from the text files. On the command line and in file
// names the accented letter is two bytes in UTF-8 (C3 A0); inside the table file it is the single
// Windows-1252 byte E0. The second name likewise goes from C3 B2 to F2.
TEST_F(CompileTest, NamesAreStoredInWindows1252AndFilesNamedInUtf8) {
  const std::string town = "Citt\xC3\xA0";
  const test::Outcome e = compila(kLinea, kTreno, {"--treno", town, "--linea", "L\xC3\xB2"});
  ASSERT_EQ(e.code, 0) << e.err;
  EXPECT_EQ(out_.files(),
            (std::vector<std::string>{"L\xC3\xB2_" + town + ".dat", "L\xC3\xB2_" + town + ".sim",
                                      "L\xC3\xB2_linea.dat"}));
  const DecodedTable t = read_table(read_file(output("L\xC3\xB2_" + town + ".sim")));
  EXPECT_EQ(t[entry_role::ripetizione].nome, "Citt\xE0");
  EXPECT_EQ(t[entry_role::linea].nome, "L\xF2");
  // The identity codes are those of the single-byte names.
  RouteTables names;
  names.tabella[entry_role::linea].nome = "L\xF2";
  names.tabella[entry_role::ripetizione].nome = "Citt\xE0";
  // One code is kept in the line entry's orario, the other in valore_2 of the cell at index 1.
  // Computed from the UTF-8 bytes instead, they could differ from codes taken from the stored
  // names.
  EXPECT_EQ(t[entry_role::linea].orario, codice_gara_st(names));
  EXPECT_EQ(read_cells(read_file(output("L\xC3\xB2_" + town + ".dat")))[1].valore_2,
            codice_gara_og(names));
}

TEST_F(CompileTest, LineFeedsAloneAndAMissingLastLineEndReadAsTheBuiltInTexts) {
  const std::string linea = text_in_bytes(linea_text());
  const std::string treno = text_in_bytes(treno_text());
  ASSERT_EQ(compila(linea, treno).code, 0);
  std::vector<std::string> reference;
  for (const char* name : {"X_T.dat", "X_T.sim", "X_linea.dat"}) {
    reference.push_back(read_file(output(name)));
  }
  // Drops the closing "\r\n", two bytes. In the combined variant this must come before
  // without_cr(): with the carriage returns already gone, "abc\n" would lose its "c" as well.
  auto truncate = [](const std::string& s) { return s.substr(0, s.size() - 2); };
  const std::vector<std::pair<std::string, std::string>> variants{
      {without_cr(linea), without_cr(treno)},
      {truncate(linea), truncate(treno)},
      {without_cr(truncate(linea)), without_cr(truncate(treno))},
  };
  for (size_t v = 0; v < variants.size(); ++v) {
    // Old files are removed so that a run which wrote nothing could not pass on the files of the
    // one before. The folder goes too, and `compile` makes it again.
    std::filesystem::remove_all(out_.path());
    const test::Outcome e = compila(variants[v].first, variants[v].second);
    ASSERT_EQ(e.code, 0) << v << ": " << e.err;
    // k steps through the reference in the order of the names used to fill it, so both lists must
    // stay the same.
    size_t k = 0;
    for (const char* name : {"X_T.dat", "X_T.sim", "X_linea.dat"}) {
      EXPECT_EQ(read_file(output(name)), reference[k++]) << v << " " << name;
    }
  }
}

}  // namespace
}  // namespace compila
