/*
 * Drives the command line of compila_scenario through esegui, one argument list per run, and
 * checks the exit code, both output streams and the files left on disk. A run that succeeds gives
 * 0, a command that is understood but refused gives 1, and a command line that cannot be parsed
 * gives 2 with the usage on standard error. Tests that touch files keep them in a Cartella of
 * their own, filled with scrivi or by earlier runs and read back with leggi. The tests share no
 * state, but inside one test the order counts, because later runs depend on the files that earlier
 * steps left. Many messages are compared in full, so a change of wording in the driver has to be
 * repeated here.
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

using test::Cartella;
using test::esegui;
using test::leggi;
using test::scrivi;

// The match is exact in letter case and spacing, and an empty needle is found in any text, so a
// needle must hold enough words to tell one message from another.
bool contiene_testo(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// The cases cover an unknown option or command, too few or too many positional arguments, an
// option that belongs to another command, and an option with no command. None of the paths needs
// to exist, since the parser has to refuse before any file is read.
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
    const test::Esito e = esegui(args);
    EXPECT_EQ(e.codice, 2) << args[0];
    EXPECT_TRUE(contiene_testo(e.err, "Usage: compila_scenario")) << e.err;
    // Standard output must stay empty, so that a caller who pipes it never takes usage text for a
    // result.
    EXPECT_EQ(e.out, "");
  }
}

TEST(Cli, HelpAndVersionGoToStandardOutput) {
  const test::Esito help = esegui({"--help"});
  EXPECT_EQ(help.codice, 0);
  for (const char* sub : {"compile", "check", "sources", "dump"}) {
    EXPECT_TRUE(contiene_testo(help.out, sub)) << sub;
  }
  const test::Esito compile_help = esegui({"compile", "--help"});
  EXPECT_EQ(compile_help.codice, 0);
  EXPECT_TRUE(contiene_testo(compile_help.out, "--keep-going"));
  EXPECT_TRUE(contiene_testo(compile_help.out, "--no-geometry"));
  const test::Esito version = esegui({"--version"});
  EXPECT_EQ(version.codice, 0);
  EXPECT_TRUE(contiene_testo(version.out, "compila_scenario 1.")) << version.out;
  // The three error streams are joined so that one comparison covers them all: the sum is empty
  // only if each part is.
  EXPECT_EQ(help.err + compile_help.err + version.err, "");
}

TEST(Cli, SourcesWritesTheBuiltInTextsAndRefusesToOverwrite) {
  Cartella dir;
  const std::string linea = dir.file("Torvellanza_Marsega_linea.txt");
  const std::string treno = dir.file("Torvellanza_Marsega_KT 730-.txt");
  const test::Esito first = esegui({"sources", "-o", dir.path()});
  // ASSERT ends the test here, since every later step needs the two texts that this run writes.
  ASSERT_EQ(first.codice, 0) << first.err;
  EXPECT_EQ(leggi(linea), testo_in_byte(testo_linea()));
  EXPECT_EQ(leggi(treno), testo_in_byte(testo_treno()));
  // Exactly two files: a leftover temporary or an additional output would fail here even though
  // both texts are right.
  EXPECT_EQ(dir.files().size(), 2u);

  // Replacing the content with a marker lets the later reads tell a kept file from a rewritten
  // one. With the built-in text still in place, an overwrite would go unnoticed.
  scrivi(treno, "mine");
  const test::Esito again = esegui({"sources", "-o", dir.path()});
  EXPECT_EQ(again.codice, 1);
  // Both texts in the way are named.
  EXPECT_EQ(again.err, "compila_scenario: error: '" + linea +
                           "' exists; give --force to replace it\ncompila_scenario: error: '" +
                           treno + "' exists; give --force to replace it\n");
  EXPECT_EQ(again.out, "");
  // The exit code alone would not show that the refusal came before the write, so the marker is
  // read back.
  EXPECT_EQ(leggi(treno), "mine");

  const test::Esito forced = esegui({"sources", "-o", dir.path(), "--force"});
  EXPECT_EQ(forced.codice, 0) << forced.err;
  EXPECT_EQ(leggi(treno), testo_in_byte(testo_treno()));
}

// Only the last component of the output path may be created. With neither folder present, a/b is
// refused because a is missing, while a by itself is made and filled.
TEST(Cli, SourcesCreatesTheFolderItNamesButNotItsParents) {
  Cartella dir;
  const test::Esito nested = esegui({"sources", "-o", dir.file("a/b")});
  EXPECT_EQ(nested.codice, 1);
  EXPECT_EQ(nested.err, "compila_scenario: error: cannot create the output folder '" +
                            dir.file("a/b") + "': the folder '" + dir.file("a") +
                            "' does not exist\n");
  EXPECT_EQ(dir.files(), std::vector<std::string>{});
  ASSERT_EQ(esegui({"sources", "-o", dir.file("a")}).codice, 0);
  EXPECT_EQ(leggi(dir.file("a/Torvellanza_Marsega_linea.txt")), testo_in_byte(testo_linea()));
}

TEST(Cli, DumpShowsEachKindAndRefusesADamagedFile) {
  Cartella dir;
  // A route cell is 15 bytes with its kind in byte 0. Byte 12 holds the speed in steps of 5 km/h,
  // so 32 reads as 160.
  std::string cella(15, '\0');
  cella[0] = 14;   // a sign
  cella[12] = 32;  // 160 km/h
  // A zeroed cell goes first because cell c lies at metre 50 * (c - 1). That puts the sign in cell
  // 1, at 0 m.
  scrivi(dir.file("X_T.dat"), std::string(15, '\0') + cella);
  const test::Esito text = esegui({"dump", dir.file("X_T.dat")});
  ASSERT_EQ(text.codice, 0) << text.err;
  EXPECT_TRUE(contiene_testo(text.out, "cell 1  at 0 m  tipo 14 sign")) << text.out;
  EXPECT_TRUE(contiene_testo(text.out, "velocita 32 (160 km/h)")) << text.out;

  const test::Esito json = esegui({"dump", dir.file("X_T.dat"), "--json"});
  ASSERT_EQ(json.codice, 0);
  EXPECT_EQ(nlohmann::json::parse(json.out)["cells"][1]["kind"], "sign");

  // The same bytes named as geometry: a tag of 0 then 0 then 14... is not a geometry file.
  scrivi(dir.file("X_linea.dat"), std::string(15, '\0') + cella);
  const test::Esito geometry = esegui({"dump", dir.file("X_linea.dat")});
  EXPECT_EQ(geometry.codice, 1);
  EXPECT_TRUE(contiene_testo(geometry.err, "is not a geometry (_linea.dat) file")) << geometry.err;
  EXPECT_EQ(geometry.out, "");

  scrivi(dir.file("X_T.sim"), cella);
  const test::Esito sim = esegui({"dump", dir.file("X_T.sim")});
  EXPECT_EQ(sim.codice, 1);
  EXPECT_TRUE(contiene_testo(sim.err, "is not a table (.sim) file")) << sim.err;

  // 15 + 3 = 18 bytes is not a whole number of cells, so the file is refused although its first
  // cell is sound.
  scrivi(dir.file("cut.dat"), cella + "abc");
  EXPECT_EQ(esegui({"dump", dir.file("cut.dat")}).codice, 1);
  // X_linea.txt was never written, yet the complaint is about its name: the kind is settled before
  // the file is opened.
  const test::Esito other = esegui({"dump", dir.file("X_linea.txt")});
  EXPECT_EQ(other.codice, 1);
  EXPECT_TRUE(contiene_testo(other.err, "cannot tell the kind")) << other.err;
  const test::Esito missing = esegui({"dump", dir.file("none.sim")});
  EXPECT_EQ(missing.codice, 1);
  EXPECT_TRUE(contiene_testo(missing.err, "no such file")) << missing.err;
}

// Each case runs with --json added and must answer with one JSON object whose first diagnostic
// carries the refusal. The setup leaves one obstacle for each kind of case: a plain file where a
// folder is wanted, a line text whose name does not give the line, and a .dat of 3 bytes.
TEST(Cli, WithJsonEveryRefusalIsOneObjectHoldingItAsADiagnostic) {
  Cartella dir;
  ASSERT_EQ(esegui({"sources", "-o", dir.path()}).codice, 0);
  const std::string linea = dir.file("Torvellanza_Marsega_linea.txt");
  const std::string treno = dir.file("Torvellanza_Marsega_KT 730-.txt");
  scrivi(dir.file("afile"), "");
  scrivi(dir.file("line.txt"), "[generale]\r\n");
  const std::string cut = dir.file("Torvellanza_Marsega_KT 730.dat");
  scrivi(cut, "abc");
  const std::string not_cells =
      "' is not a route-cell file: its 3 bytes are not a whole number of 15-byte cells";
  // The field file is the path at fault, or the program name when the fault lies in the arguments
  // and not in a file. The field message is the bare text, without the "compila_scenario: error:"
  // prefix that plain runs print, and it also labels a failing case.
  struct Caso {
    std::vector<std::string> args;
    int exit_code;
    std::string file;
    std::string message;
  };
  // Some cases also fix the order of the checks. Recovering into the folder that already holds the
  // texts reports the existing line text first, although the .dat there is damaged too.
  const std::vector<Caso> cases{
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
  for (const Caso& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("--json");
    const test::Esito e = esegui(args);
    EXPECT_EQ(e.codice, c.exit_code) << c.message;
    // accept fails on anything before or after the single JSON value, so stray text on standard
    // output is caught here. It also guards the parse below, which throws on malformed input.
    ASSERT_TRUE(nlohmann::json::accept(e.out)) << e.out;
    const nlohmann::json j = nlohmann::json::parse(e.out);
    // Both numbers stay 0 and no file is listed, since these runs stop before there is a compile
    // error to number or an output to report.
    EXPECT_EQ(j["codice_errore"], 0);
    EXPECT_EQ(j["posizione_errore"], 0);
    EXPECT_EQ(j["files_written"], nlohmann::json::array());
    // At least one, not exactly one, because a run may report several obstacles, as sources does
    // for two existing texts. The bound must hold before element 0 of a const array is read, which
    // is undefined when the array is empty.
    ASSERT_GE(j["diagnostics"].size(), 1u) << e.out;
    // Comparing the whole object fixes the set of keys as well as the values. Fields that do not
    // apply must be present as null or as an empty array, so adding or dropping a key breaks this
    // check.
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
  // The list holds just what the setup made, so no refused run left a file. The comparison depends
  // on order: by byte value '-' comes before '.', and capitals come before small letters.
  EXPECT_EQ(dir.files(), (std::vector<std::string>{
                             "Torvellanza_Marsega_KT 730-.txt", "Torvellanza_Marsega_KT 730.dat",
                             "Torvellanza_Marsega_linea.txt", "afile", "line.txt"}));
}

TEST(Cli, VersionTakesNothingElseAndEachHelpEndsWithAnExample) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version", "extra"}, {"--version", "dump", "x.dat"}}) {
    const test::Esito e = esegui(args);
    EXPECT_EQ(e.codice, 2) << args[1];
    EXPECT_EQ(e.out, "");
    EXPECT_TRUE(contiene_testo(e.err, "Usage: compila_scenario")) << e.err;
  }
  // Each example is matched to the character, so renaming an option in the driver means changing
  // it in the help text and here.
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
    const test::Esito e = esegui({command, "--help"});
    EXPECT_EQ(e.codice, 0);
    const std::string tail = "\nExample: " + example + "\n";
    // This guards the subtraction below: with output shorter than the tail the unsigned difference
    // would wrap and substr would throw.
    ASSERT_GE(e.out.size(), tail.size());
    EXPECT_EQ(e.out.substr(e.out.size() - tail.size()), tail) << e.out;
    // The sentence about running without arguments belongs to the top-level help only and must not
    // leak into the help of a subcommand.
    EXPECT_FALSE(contiene_testo(e.out, "Without arguments")) << e.out;
  }
  EXPECT_TRUE(contiene_testo(esegui({"--help"}).out, "Without arguments the program compiles"));
}

TEST(Cli, DumpPlacesEachCellByTheTableBesideItAndRefusesKindsNoCompilationWrites) {
  Cartella dir;
  // A fatal failure inside the helper would only return from the helper. The wrapper ends this
  // test too, so the checks below never run on binaries that were not made.
  ASSERT_NO_FATAL_FAILURE(test::testi_e_binari(dir));
  const std::string dat = dir.file(test::kTrenoDat);
  const std::string sim = dir.file(test::kTrenoSim);
  const test::Esito text = esegui({"dump", dat});
  ASSERT_EQ(text.codice, 0) << text.err;
  // The cut takes the header and cell 0. The blank after the 1 keeps the search from stopping at
  // cell 10 or cell 100.
  EXPECT_EQ(text.out.substr(0, text.out.find("\ncell 1 ")),
            "# route cells: 6341 cells of 15 bytes, 50 m each; cell c lies at metre 50 * (c - 1)\n"
            "# kilometric progressives from the references of '" +
                sim +
                "'\n"
                "cell 0  at -50 m  km -0+050  tipo 0 free  valori 0 0 0 0  tempo 0  preavviso 0  "
                "montagna 0  velocita 32 (160 km/h)  pendenza 100 (0 per mille)  aderenza 100");
  // The speed-limit board at 26800 m, where the posts read 117+800.
  EXPECT_TRUE(contiene_testo(text.out, "\ncell 537  at 26800 m  km 117+800  tipo 6 ")) << text.out;
  const nlohmann::json j = nlohmann::json::parse(esegui({"dump", dat, "--json"}).out);
  // Worked through: 50 * (537 - 1) = 26800 m.
  EXPECT_EQ(j["cells"][537]["position"], 26800);
  EXPECT_EQ(j["cells"][537]["km"], "117+800");
  EXPECT_EQ(j["progressives"], "kilometric progressives from the references of '" + sim + "'");

  // Without the table beside it, or with a damaged one: the metre only, and why, once.
  const std::string alone = dir.file("alone.dat");
  // The table is looked for under the same name with .sim in place of .dat, so a copy called
  // alone.dat has none beside it.
  scrivi(alone, leggi(dat));
  const test::Esito bare = esegui({"dump", alone});
  ASSERT_EQ(bare.codice, 0) << bare.err;
  EXPECT_TRUE(contiene_testo(bare.out,
                             "\n# no kilometric progressives, each cell shows its metre "
                             "only: no table file '" +
                                 dir.file("alone.sim") +
                                 "' beside it\ncell 0  at -50 m  "
                                 "tipo 0 free"))
      << bare.out;
  // The blanks on both sides matter: speeds still print "km/h", which a search for "km" alone
  // would find.
  EXPECT_FALSE(contiene_testo(bare.out, " km ")) << bare.out;
  // A damaged table costs only the kilometric progressives. The dump still succeeds, km turns null
  // in each cell, and the metre stays because it follows from the cell number.
  scrivi(dir.file("alone.sim"), "abc");
  const nlohmann::json damaged = nlohmann::json::parse(esegui({"dump", alone, "--json"}).out);
  EXPECT_TRUE(damaged["cells"][537]["km"].is_null());
  EXPECT_EQ(damaged["cells"][537]["position"], 26800);
  EXPECT_EQ(damaged["progressives"],
            "no kilometric progressives, each cell shows its metre only: '" +
                dir.file("alone.sim") +
                "' is not a table (.sim) file: entry 0 inizio at byte 1 "
                "runs past the end of the file");

  // A cell of a kind that no compilation writes, and a table cut to whole cells and named .dat.
  std::string odd = leggi(dat);
  // Byte 45 = 3 * 15 is the kind byte of cell 3. The value 200 does not fit a signed char, so the
  // message shows 200 only if the reader takes the byte as unsigned.
  odd[45] = static_cast<char>(200);
  scrivi(dir.file("odd.dat"), odd);
  const std::string table = leggi(sim);
  // Trimming to a multiple of 15 gets the table past the size check, so that it is the check on
  // kinds that has to refuse it.
  scrivi(dir.file("table.dat"), table.substr(0, table.size() - table.size() % 15));
  for (const auto& [file, what] : std::vector<std::pair<std::string, std::string>>{
           {dir.file("odd.dat"), "cell 3 at byte 45 holds kind 200"},
           {dir.file("table.dat"), "cell 4 at byte 60 holds kind 65"}}) {
    const test::Esito e = esegui({"dump", file});
    EXPECT_EQ(e.codice, 1);
    EXPECT_EQ(e.out, "");
    EXPECT_EQ(e.err, "compila_scenario: error: '" + file + "' is not a route-cell file: " + what +
                         ", which no compilation writes\n");
  }
}

// The file names imply line L and train T, and each case replaces one of them through --linea or
// --treno. Names become part of the output file names, so they are checked before anything is
// written.
TEST(Cli, CompileRefusesNamesThatCouldSteerAFile) {
  Cartella dir;
  scrivi(dir.file("L_linea.txt"), "[generale]\r\n");
  scrivi(dir.file("L_T-.txt"), "[generale]\r\n");
  scrivi(dir.file("line.txt"), "[generale]\r\n");
  struct Caso {
    std::vector<std::string> args;
    std::string reason;
  };
  // The reasons are fragments of the message, enough to show which rule refused the name. The last
  // two cases guard against a clash: train Linea on line L would give L_Linea.dat, which Windows
  // takes for the geometry file L_linea.dat.
  const std::vector<Caso> cases{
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
  for (const Caso& c : cases) {
    // The output folder is the one holding the inputs, so the listing at the end would show an
    // output written there.
    std::vector<std::string> args{"compile", dir.file("L_linea.txt"), dir.file("L_T-.txt"), "-o",
                                  dir.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::Esito e = esegui(args);
    EXPECT_EQ(e.codice, 1) << c.reason;
    EXPECT_TRUE(contiene_testo(e.err, c.reason)) << e.err;
  }
  // Without a name that the file name implies, it must be given.
  const test::Esito unnamed = esegui({"check", dir.file("line.txt"), dir.file("L_T-.txt")});
  EXPECT_EQ(unnamed.codice, 1);
  EXPECT_TRUE(contiene_testo(unnamed.err, "give it with --linea")) << unnamed.err;
  // A train name is implied only when its file name starts with the line name. Once the line is M,
  // L_T-.txt no longer fits, and the train has to be given as well.
  const test::Esito other_line =
      esegui({"check", dir.file("line.txt"), dir.file("L_T-.txt"), "--linea", "M"});
  EXPECT_EQ(other_line.codice, 1);
  EXPECT_TRUE(contiene_testo(other_line.err, "give it with --treno")) << other_line.err;
  // Nothing was written by any refused compile.
  EXPECT_EQ(dir.files(), (std::vector<std::string>{"L_T-.txt", "L_linea.txt", "line.txt"}));
}

TEST(Cli, CompileRefusesMissingTextsAndOutputsOverInputs) {
  Cartella dir;
  const test::Esito missing = esegui({"compile", dir.file("X_linea.txt"), dir.file("X_T-.txt")});
  EXPECT_EQ(missing.codice, 1);
  EXPECT_TRUE(contiene_testo(missing.err, "no such file")) << missing.err;

  // A line text that is itself named like the route-cell output.
  const std::string text = "[generale]\r\n";
  // With line X and train T the route cells go to X_T.dat in the same folder, which is this very
  // input. Its name does not end in _linea.txt, hence the explicit --linea below.
  scrivi(dir.file("X_T.dat"), text);
  scrivi(dir.file("X_T-.txt"), text);
  const test::Esito over = esegui(
      {"compile", dir.file("X_T.dat"), dir.file("X_T-.txt"), "--linea", "X", "-o", dir.path()});
  EXPECT_EQ(over.codice, 1);
  EXPECT_TRUE(contiene_testo(over.err, "would replace the input text")) << over.err;
  EXPECT_EQ(leggi(dir.file("X_T.dat")), text);

  // The train text under another name in another folder, linked to where the table goes.
  Cartella out;
  // A hard link gives one file two unrelated paths, so comparing path strings would miss the
  // clash. The driver has to recognise that both names lead to the same file.
  std::filesystem::create_hard_link(dir.file("X_T-.txt"), out.file("X_T.sim"));
  const test::Esito linked = esegui(
      {"compile", dir.file("X_T.dat"), dir.file("X_T-.txt"), "--linea", "X", "-o", out.path()});
  EXPECT_EQ(linked.codice, 1);
  EXPECT_EQ(linked.err, "compila_scenario: error: the output file '" + out.file("X_T.sim") +
                            "' would replace the input text '" + dir.file("X_T-.txt") + "'\n");
  // Writing through the link would have changed this text as well, so reading it under its first
  // name shows that the refusal came in time.
  EXPECT_EQ(leggi(dir.file("X_T-.txt")), text);
}

}  // namespace
}  // namespace compila
