/*
 * Drives the command line through run_program and compares the exit code, standard output and
 * standard error with exact or partial expected text. Exit code 2 stands for a command line that
 * cannot be understood, 1 for a request that was understood but refused, and 0 for success. Tests
 * that need files work in a Folder, filled by write_file, by the `sources` command or by
 * texts_and_binaries, and several reread it afterwards to prove that a refusal changed nothing.
 * Runs within one test share that folder, so their order matters: a file made for one step is
 * often the obstacle or the input of a later one.
 */
#include "driver/cli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"
#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Folder;
using test::read_file;
using test::run_program;
using test::write_file;

bool contains_text(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// The cases cover an unknown option, an unknown subcommand, missing and surplus positionals, an
// option that belongs to another subcommand, and `--json` with no subcommand at all. The usage
// must go to standard error and standard output must stay empty, so that a script piping the
// output never takes a usage text for a result.
TEST(Cli, CommandLinesThatCannotBeUnderstoodGiveTheUsageAndExitCode2) {
  const std::vector<std::vector<std::string>> cases{
      {"--bogus"},
      {"frobnicate"},
      {"compile"},
      {"compile", "only_one.txt"},
      {"compile", "a.txt", "b.txt", "--bogus"},
      {"compile", "a.txt", "b.txt", "extra.txt"},
      {"check", "a.txt", "b.txt", "-o", "dir"},  // check writes nothing, so takes no folder
      {"dump"},
      {"sources", "--keep-going"},
      {"--json"},
  };
  for (const auto& args : cases) {
    const test::Outcome e = run_program(args);
    EXPECT_EQ(e.code, 2) << args[0];
    EXPECT_TRUE(contains_text(e.err, "Usage: compila_scenario")) << e.err;
    EXPECT_EQ(e.out, "");
  }
}

TEST(Cli, HelpAndVersionGoToStandardOutput) {
  const test::Outcome help = run_program({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* sub : {"compile", "check", "sources", "dump"}) {
    EXPECT_TRUE(contains_text(help.out, sub)) << sub;
  }
  const test::Outcome compile_help = run_program({"compile", "--help"});
  EXPECT_EQ(compile_help.code, 0);
  EXPECT_TRUE(contains_text(compile_help.out, "--keep-going"));
  EXPECT_TRUE(contains_text(compile_help.out, "--no-geometry"));
  const test::Outcome version = run_program({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(contains_text(version.out, "compila_scenario 1.")) << version.out;
  // Joining the three error streams checks them in one comparison: the sum is empty only if each
  // part is.
  EXPECT_EQ(help.err + compile_help.err + version.err, "");
}

// Three runs build on one another in the same folder: a first write, a refusal because both texts
// now exist, and a forced replacement. The train text is overwritten with "mine" in between, so
// its content tells whether a run touched it: still "mine" after the refusal, the built-in text
// again after `--force`.
TEST(Cli, SourcesWritesTheBuiltInTextsAndRefusesToOverwrite) {
  Folder dir;
  const std::string linea = dir.file("Torvellanza_Marsega_linea.txt");
  const std::string treno = dir.file("Torvellanza_Marsega_KT 730-.txt");
  const test::Outcome first = run_program({"sources", "-o", dir.path()});
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(read_file(linea), text_in_bytes(linea_text()));
  EXPECT_EQ(read_file(treno), text_in_bytes(treno_text()));
  // Exactly two files, so a stray temporary or extra output would fail here.
  EXPECT_EQ(dir.files().size(), 2u);

  write_file(treno, "mine");
  const test::Outcome again = run_program({"sources", "-o", dir.path()});
  EXPECT_EQ(again.code, 1);
  // Both texts in the way are named.
  EXPECT_EQ(again.err, "compila_scenario: error: '" + linea +
                           "' exists; give --force to replace it\ncompila_scenario: error: '" +
                           treno + "' exists; give --force to replace it\n");
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(read_file(treno), "mine");

  const test::Outcome forced = run_program({"sources", "-o", dir.path(), "--force"});
  EXPECT_EQ(forced.code, 0) << forced.err;
  EXPECT_EQ(read_file(treno), text_in_bytes(treno_text()));
}

// Only the last part of the path may be created. For "a/b" the parent "a" is missing, so the run
// is refused and must not leave "a" behind; "a" alone then succeeds because its parent is the test
// folder itself. The refusal has to come first, since the second run creates the very folder whose
// absence it depends on.
TEST(Cli, SourcesCreatesTheFolderItNamesButNotItsParents) {
  Folder dir;
  const test::Outcome nested = run_program({"sources", "-o", dir.file("a/b")});
  EXPECT_EQ(nested.code, 1);
  EXPECT_EQ(nested.err, "compila_scenario: error: cannot create the output folder '" +
                            dir.file("a/b") + "': the folder '" + dir.file("a") +
                            "' does not exist\n");
  EXPECT_EQ(dir.files(), std::vector<std::string>{});
  ASSERT_EQ(run_program({"sources", "-o", dir.file("a")}).code, 0);
  EXPECT_EQ(read_file(dir.file("a/Torvellanza_Marsega_linea.txt")), text_in_bytes(linea_text()));
}

TEST(Cli, DumpShowsEachKindAndRefusesADamagedFile) {
  Folder dir;
  // A route cell is 15 bytes, with the kind in byte 0 and the speed in byte 12, stored in steps of
  // 5 km/h: 32 * 5 = 160. The file gets an all-zero cell in front, because cell 0 lies at -50 m;
  // this one is then cell 1, at 50 * (1 - 1) = 0 m, as the expected text says.
  std::string cell(15, '\0');
  cell[0] = 14;   // a sign
  cell[12] = 32;  // 160 km/h
  write_file(dir.file("X_T.dat"), std::string(15, '\0') + cell);
  const test::Outcome text = run_program({"dump", dir.file("X_T.dat")});
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_TRUE(contains_text(text.out, "cell 1  at 0 m  tipo 14 sign")) << text.out;
  EXPECT_TRUE(contains_text(text.out, "velocita 32 (160 km/h)")) << text.out;

  const test::Outcome json = run_program({"dump", dir.file("X_T.dat"), "--json"});
  ASSERT_EQ(json.code, 0);
  // The array starts with cell 0, so index and cell number agree and [1] is the sign.
  EXPECT_EQ(nlohmann::json::parse(json.out)["cells"][1]["kind"], "sign");

  // The same bytes named as geometry: a tag of 0 then 0 then 14... is not a geometry file.
  write_file(dir.file("X_linea.dat"), std::string(15, '\0') + cell);
  // The ending of the name chooses the reader, and "_linea.dat" must win over the plain ".dat" it
  // also ends with. The bytes that were accepted as route cells above are therefore read as
  // geometry here and refused, with nothing printed before the fault is found.
  const test::Outcome geometry = run_program({"dump", dir.file("X_linea.dat")});
  EXPECT_EQ(geometry.code, 1);
  EXPECT_TRUE(contains_text(geometry.err, "is not a geometry (_linea.dat) file")) << geometry.err;
  EXPECT_EQ(geometry.out, "");

  write_file(dir.file("X_T.sim"), cell);
  const test::Outcome sim = run_program({"dump", dir.file("X_T.sim")});
  EXPECT_EQ(sim.code, 1);
  EXPECT_TRUE(contains_text(sim.err, "is not a table (.sim) file")) << sim.err;

  // 15 + 3 = 18 bytes is not a whole number of cells, so the file is refused although its first
  // cell is sound.
  write_file(dir.file("cut.dat"), cell + "abc");
  EXPECT_EQ(run_program({"dump", dir.file("cut.dat")}).code, 1);
  // No X_linea.txt was ever written, yet the complaint is about its name: the kind is settled
  // before the file is looked for. The next case has a known ending, so there the missing file
  // itself is reported.
  const test::Outcome other = run_program({"dump", dir.file("X_linea.txt")});
  EXPECT_EQ(other.code, 1);
  EXPECT_TRUE(contains_text(other.err, "cannot tell the kind")) << other.err;
  const test::Outcome missing = run_program({"dump", dir.file("none.sim")});
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(contains_text(missing.err, "no such file")) << missing.err;
}

// Each command line is run with `--json` added, and standard output must then hold one JSON object
// whose first diagnostic is the refusal, for exit code 2 as well as 1. The setup comes first
// because the cases need two valid texts, an empty file where a folder is wanted, a line text
// whose name implies no line, and a three-byte cell file.
TEST(Cli, WithJsonEveryRefusalIsOneObjectHoldingItAsADiagnostic) {
  Folder dir;
  ASSERT_EQ(run_program({"sources", "-o", dir.path()}).code, 0);
  const std::string linea = dir.file("Torvellanza_Marsega_linea.txt");
  const std::string treno = dir.file("Torvellanza_Marsega_KT 730-.txt");
  write_file(dir.file("afile"), "");
  write_file(dir.file("line.txt"), "[generale]\r\n");
  const std::string cut = dir.file("Torvellanza_Marsega_KT 730.dat");
  write_file(cut, "abc");
  // The common tail of the messages about the three-byte file; each case puts the opening quote
  // and the path in front of it.
  const std::string not_cells =
      "' is not a route-cell file: its 3 bytes are not a whole number of 15-byte cells";
  // `file` is what the diagnostic must name as its place. Where the refusal concerns no particular
  // file, such as a bad train name or a missing argument, that is the program name instead of a
  // path.
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string file;
    std::string message;
  };
  // The two `recover` cases read the same folder with the same damaged cell file but differ in
  // where they write. Into a new folder the damage is reported; into the folder itself the
  // existing line text is reported first, so the check for files in the way comes before the
  // complaint about the input.
  const std::vector<Case> cases{
      {{"check", dir.file("none_linea.txt"), treno},
       1,
       dir.file("none_linea.txt"),
       "cannot read '" + dir.file("none_linea.txt") + "': no such file"},
      {{"check", dir.file("line.txt"), treno},
       1,
       dir.file("line.txt"),
       "the line name cannot be told from the file name '" + dir.file("line.txt") +
           "': a line text is named LINE_linea.txt; give it with --linea"},
      {{"check", linea, treno, "--treno", "a:b"},
       1,
       "compila_scenario",
       "the train name \"a:b\" holds the character ':', which Windows forbids in file names"},
      {{"compile", linea, treno, "-o", dir.file("afile")},
       1,
       dir.file("afile"),
       "cannot create the output folder '" + dir.file("afile") + "': a file is in the way"},
      {{"compile", linea, treno, "-o", dir.file("no/out")},
       1,
       dir.file("no/out"),
       "cannot create the output folder '" + dir.file("no/out") + "': the folder '" +
           dir.file("no") + "' does not exist"},
      {{"dump", cut}, 1, cut, "'" + cut + not_cells},
      {{"dump", dir.file("none.sim")},
       1,
       dir.file("none.sim"),
       "cannot read '" + dir.file("none.sim") + "': no such file"},
      {{"dump", linea},
       1,
       linea,
       "cannot tell the kind of '" + linea +
           "' from its name: it must end in \"_linea.dat\", \".sim\" or \".dat\""},
      {{"recover", dir.path(), "-o", dir.file("texts")}, 1, cut, "'" + cut + not_cells},
      {{"recover", dir.path(), "-o", dir.path()},
       1,
       dir.path(),
       "'" + linea + "' exists; give --force to replace it"},
      // A command line that cannot be understood, of a command that takes --json.
      {{"check", linea}, 2, "compila_scenario", "TRAIN is required"},
      {{"dump", cut, "--bogus"},
       2,
       "compila_scenario",
       "The following argument was not expected: --bogus"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("--json");
    const test::Outcome e = run_program(args);
    EXPECT_EQ(e.code, c.exit_code) << c.message;
    // parse throws on malformed text, which would end the test without showing the output; accept
    // only answers yes or no, so the assertion can print what was received.
    ASSERT_TRUE(nlohmann::json::accept(e.out)) << e.out;
    const nlohmann::json j = nlohmann::json::parse(e.out);
    EXPECT_EQ(j["codice_errore"], 0);
    EXPECT_EQ(j["posizione_errore"], 0);
    EXPECT_EQ(j["files_written"], nlohmann::json::array());
    // Element 0 is read next, and indexing an empty array of a const json value is undefined, so
    // the test must stop here if there is none.
    ASSERT_GE(j["diagnostics"].size(), 1u) << e.out;
    // The whole object is compared, so a key too many fails as surely as a wrong value. That
    // includes "progressive", which diagnostic_json adds only when the diagnostic has one. The
    // null line and columns come from zeros, which the printer writes as null.
    EXPECT_EQ(j["diagnostics"][0], (nlohmann::json{{"severity", "error"},
                                                   {"code", nullptr},
                                                   {"status", nullptr},
                                                   {"file", c.file},
                                                   {"line", nullptr},
                                                   {"column", nullptr},
                                                   {"end_column", nullptr},
                                                   {"field", nullptr},
                                                   {"position", nullptr},
                                                   {"cell", nullptr},
                                                   {"message", c.message},
                                                   {"related", nlohmann::json::array()},
                                                   {"notes", nlohmann::json::array()},
                                                   {"fix", nullptr}}));
    // A refusal goes to standard error only as the usage of a command line not understood.
    if (c.exit_code == 1) {
      EXPECT_EQ(e.err, "") << c.message;
    }
  }
  // The five files the setup made and no others, so none of the refused runs left an output. The
  // list is in byte order: '-' sorts before '.', which puts "KT 730-.txt" ahead of "KT 730.dat",
  // and capitals come before small letters.
  EXPECT_EQ(dir.files(), (std::vector<std::string>{
                             "Torvellanza_Marsega_KT 730-.txt", "Torvellanza_Marsega_KT 730.dat",
                             "Torvellanza_Marsega_linea.txt", "afile", "line.txt"}));
}

// `--version` combined with anything else is an error and must not print the version. For the help
// texts the example has to be the very end of the output, so a line added after it in any of these
// subcommands breaks the test.
TEST(Cli, VersionTakesNothingElseAndEachHelpEndsWithAnExample) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version", "extra"}, {"--version", "dump", "x.dat"}}) {
    const test::Outcome e = run_program(args);
    EXPECT_EQ(e.code, 2) << args[1];
    EXPECT_EQ(e.out, "");
    EXPECT_TRUE(contains_text(e.err, "Usage: compila_scenario")) << e.err;
  }
  const std::vector<std::pair<std::string, std::string>> examples{
      {"compile", "compila_scenario compile Valle_linea.txt \"Valle_R 2201-.txt\" -o scenario"},
      {"check", "compila_scenario check Valle_linea.txt \"Valle_R 2201-.txt\""},
      {"sources", "compila_scenario sources -o nuovo"},
      {"dump", "compila_scenario dump \"scenario/Valle_R 2201.dat\""},
      {"explain", "compila_scenario explain 15"},
      {"plot", "compila_scenario plot Valle_linea.txt \"Valle_R 2201-.txt\" --from-km 117+800"},
      {"recover", "compila_scenario recover scenario --linea Valle --treno \"R 2201\" -o testi"},
      {"view", "compila_scenario view --from-binaries scenario --linea Valle --treno \"R 2201\""},
  };
  for (const auto& [command, example] : examples) {
    const test::Outcome e = run_program({command, "--help"});
    EXPECT_EQ(e.code, 0);
    const std::string tail = "\nExample: " + example + "\n";
    // Without this check a shorter output would make the unsigned subtraction below wrap round,
    // and substr would throw instead of the test reporting a failure.
    ASSERT_GE(e.out.size(), tail.size());
    EXPECT_EQ(e.out.substr(e.out.size() - tail.size()), tail) << e.out;
    EXPECT_FALSE(contains_text(e.out, "Without arguments")) << e.out;
  }
  // The remark about running without arguments belongs to the top-level help alone; the loop above
  // checks that no subcommand repeats it.
  EXPECT_TRUE(contains_text(run_program({"--help"}).out, "Without arguments the program compiles"));
}

TEST(Cli, DumpPlacesEachCellByTheTableBesideItAndRefusesKindsNoCompilationWrites) {
  Folder dir;
  // A fatal assertion inside a helper returns only from the helper. This wrapper stops the test as
  // well, so the dumps below never run on files that were not made.
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(dir));
  const std::string dat = dir.file(test::kTrenoDat);
  const std::string sim = dir.file(test::kTrenoSim);
  const test::Outcome text = run_program({"dump", dat});
  ASSERT_EQ(text.code, 0) << text.err;
  // Everything before the line of cell 1 is compared, that is, the two heading lines and cell 0.
  // Cell 0 shows the rule at its edge: 50 * (0 - 1) = -50 m, and its progressive is negative too.
  EXPECT_EQ(text.out.substr(0, text.out.find("\ncell 1 ")),
            "# route cells: 6341 cells of 15 bytes, 50 m each; cell c lies at metre 50 * (c - 1)\n"
            "# kilometric progressives from the references of '" +
                sim +
                "'\n"
                "cell 0  at -50 m  km -0+050  tipo 0 free  valori 0 0 0 0  tempo 0  preavviso 0  "
                "montagna 0  velocita 32 (160 km/h)  pendenza 100 (0 per mille)  aderenza 100");
  // The speed-limit board at 26800 m, where the posts read 117+800.
  EXPECT_TRUE(contains_text(text.out, "\ncell 537  at 26800 m  km 117+800  tipo 6 ")) << text.out;
  // The JSON form must agree with the text: cell 537 lies at 50 * (537 - 1) = 26800 m, and
  // "progressives" carries the same sentence as the second heading line, without the "# ".
  const nlohmann::json j = nlohmann::json::parse(run_program({"dump", dat, "--json"}).out);
  EXPECT_EQ(j["cells"][537]["position"], 26800);
  EXPECT_EQ(j["cells"][537]["km"], "117+800");
  EXPECT_EQ(j["progressives"], "kilometric progressives from the references of '" + sim + "'");

  // Without the table beside it, or with a damaged one: the metre only, and why, once.
  const std::string alone = dir.file("alone.dat");
  // The table is sought under the same base name, so a copy called alone.dat looks for alone.sim
  // and does not find the table that still lies in the folder under the original name.
  write_file(alone, read_file(dat));
  const test::Outcome bare = run_program({"dump", alone});
  ASSERT_EQ(bare.code, 0) << bare.err;
  EXPECT_TRUE(contains_text(bare.out,
                            "\n# no kilometric progressives, each cell shows its metre "
                            "only: no table file '" +
                                dir.file("alone.sim") +
                                "' beside it\ncell 0  at -50 m  "
                                "tipo 0 free"))
      << bare.out;
  EXPECT_FALSE(contains_text(bare.out, " km ")) << bare.out;
  // A damaged table does not refuse the dump, because the cells can be read without it. The metre
  // stays, "km" becomes null in each cell, and the reason is told once in "progressives".
  write_file(dir.file("alone.sim"), "abc");
  const nlohmann::json damaged = nlohmann::json::parse(run_program({"dump", alone, "--json"}).out);
  EXPECT_TRUE(damaged["cells"][537]["km"].is_null());
  EXPECT_EQ(damaged["cells"][537]["position"], 26800);
  EXPECT_EQ(damaged["progressives"],
            "no kilometric progressives, each cell shows its metre only: '" +
                dir.file("alone.sim") +
                "' is not a table (.sim) file: entry 0 inizio at byte 1 "
                "runs past the end of the file");

  // A cell of a kind that no compilation writes, and a table cut to whole cells and named .dat.
  std::string odd = read_file(dat);
  // Byte 45 = 3 * 15 is the kind byte of cell 3. Only this byte is changed, so the length is still
  // valid and the kind is the sole reason for the refusal.
  odd[45] = static_cast<char>(200);
  write_file(dir.file("odd.dat"), odd);
  const std::string table = read_file(sim);
  // Dropping the remainder of the division by 15 lets the table pass the length check, so that the
  // check of the kinds has to catch it. The first bad kind is at byte 60 = 4 * 15, the start of
  // cell 4; the file is refused as a whole, with no output for the cells before it.
  write_file(dir.file("table.dat"), table.substr(0, table.size() - table.size() % 15));
  for (const auto& [file, what] : std::vector<std::pair<std::string, std::string>>{
           {dir.file("odd.dat"), "cell 3 at byte 45 holds kind 200"},
           {dir.file("table.dat"), "cell 4 at byte 60 holds kind 65"}}) {
    const test::Outcome e = run_program({"dump", file});
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.out, "");
    EXPECT_EQ(e.err, "compila_scenario: error: '" + file + "' is not a route-cell file: " + what +
                         ", which no compilation writes\n");
  }
}

// The line and train names become parts of output file names, so each one here must be refused
// before anything is written. The two texts are named so that L and T would be implied, which
// leaves the option under test as the only thing wrong with the names.
TEST(Cli, CompileRefusesNamesThatCouldSteerAFile) {
  Folder dir;
  write_file(dir.file("L_linea.txt"), "[generale]\r\n");
  write_file(dir.file("L_T-.txt"), "[generale]\r\n");
  write_file(dir.file("line.txt"), "[generale]\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const std::vector<Case> cases{
      {{"--treno", "../up"}, "path separator"},
      {{"--treno", "a\\b"}, "path separator"},
      {{"--linea", ".."}, "is \"..\""},
      {{"--treno", ""}, "is empty"},
      {{"--treno", "T:1"}, "Windows forbids"},
      {{"--treno", "T "}, "ends with a blank"},
      {{"--linea", "L."}, "ends with a full stop"},
      {{"--treno", "\xE4\xB8\xAD"}, "Windows-1252 cannot represent"},
      {{"--treno", "a\x01"}, "control character"},
      // Shown escaped, so that the message stays one line.
      {{"--treno", "a\nb"}, "name \"a\\nb\" holds a control character"},
      // The route cells would be written over the geometry (Windows ignores letter case).
      {{"--treno", "linea"}, "the name of the geometry file"},
      {{"--treno", "Linea"}, "the name of the geometry file"},
  };
  // The options are added after a complete command line, so an explicit `--linea` or `--treno`
  // must take precedence over the name implied by the file, even when it is empty.
  for (const Case& c : cases) {
    std::vector<std::string> args{"compile", dir.file("L_linea.txt"), dir.file("L_T-.txt"), "-o",
                                  dir.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::Outcome e = run_program(args);
    EXPECT_EQ(e.code, 1) << c.reason;
    EXPECT_TRUE(contains_text(e.err, c.reason)) << e.err;
  }
  // Without a name that the file name implies, it must be given.
  const test::Outcome unnamed = run_program({"check", dir.file("line.txt"), dir.file("L_T-.txt")});
  EXPECT_EQ(unnamed.code, 1);
  EXPECT_TRUE(contains_text(unnamed.err, "give it with --linea")) << unnamed.err;
  // With the line called M, "L_T-.txt" no longer starts with the line name, so the train name
  // cannot be derived from it either and must be given.
  const test::Outcome other_line =
      run_program({"check", dir.file("line.txt"), dir.file("L_T-.txt"), "--linea", "M"});
  EXPECT_EQ(other_line.code, 1);
  EXPECT_TRUE(contains_text(other_line.err, "give it with --treno")) << other_line.err;
  // Nothing was written by any refused compile.
  EXPECT_EQ(dir.files(), (std::vector<std::string>{"L_T-.txt", "L_linea.txt", "line.txt"}));
}

// An output must not replace one of the inputs, whether the two share a path or are merely the
// same file on disk. Both forms are tried, and the text is reread each time to show that it
// survived.
TEST(Cli, CompileRefusesMissingTextsAndOutputsOverInputs) {
  Folder dir;
  const test::Outcome missing =
      run_program({"compile", dir.file("X_linea.txt"), dir.file("X_T-.txt")});
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(contains_text(missing.err, "no such file")) << missing.err;

  // A line text that is itself named like the route-cell output.
  const std::string text = "[generale]\r\n";
  // For line X and train T the route cells go to X_T.dat, which here is the line text itself.
  // `--linea` is needed because that name implies no line.
  write_file(dir.file("X_T.dat"), text);
  write_file(dir.file("X_T-.txt"), text);
  const test::Outcome over = run_program(
      {"compile", dir.file("X_T.dat"), dir.file("X_T-.txt"), "--linea", "X", "-o", dir.path()});
  EXPECT_EQ(over.code, 1);
  EXPECT_TRUE(contains_text(over.err, "would replace the input text")) << over.err;
  EXPECT_EQ(read_file(dir.file("X_T.dat")), text);

  // The train text under another name in another folder, linked to where the table goes.
  Folder out;
  // The hard link gives the train text a second name, exactly where the table X_T.sim would be
  // written. The two paths differ in folder and name, so comparing paths would miss the clash, and
  // writing the table could destroy the text; the check has to recognise the same file. The
  // message names both paths.
  std::filesystem::create_hard_link(dir.file("X_T-.txt"), out.file("X_T.sim"));
  const test::Outcome linked = run_program(
      {"compile", dir.file("X_T.dat"), dir.file("X_T-.txt"), "--linea", "X", "-o", out.path()});
  EXPECT_EQ(linked.code, 1);
  EXPECT_EQ(linked.err, "compila_scenario: error: the output file '" + out.file("X_T.sim") +
                            "' would replace the input text '" + dir.file("X_T-.txt") + "'\n");
  EXPECT_EQ(read_file(dir.file("X_T-.txt")), text);
}

}  // namespace
}  // namespace compila
