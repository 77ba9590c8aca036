/*
 * Checks the shared functions in the test process itself, where a refusal is an exception rather
 * than console output. refusal_of turns that exception into text, so a whole refusal can be
 * compared word for word. The file tests and the compilation from texts work on a
 * MemoryFileSystem, whose contents the tests set and inspect directly. The built-in compilation,
 * the reference for a run without errors, is given no file system.
 */
#include "driver/cli_shared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/memory_file_system.h"
#include "testing/small_texts.h"

namespace compila {
namespace {

// The message of the refusal that `f` throws, or "" when it throws none.
template <typename F>
std::string refusal_of(F f) {
  try {
    f();
  } catch (const Refusal& r) {
    // Every refusal tested through this helper must carry the default exit code; another type of
    // exception is not caught here and fails the test.
    EXPECT_EQ(r.exit_code(), 1);
    return r.what();
  }
  return "";
}

TEST(CommandNames, FromTheTextsOrTheOptionsWithOneWordingForEveryRefusal) {
  // The line name is settled first, then the train name, then the two together. So T-.txt, which
  // implies no train for line a:b, does not matter: a:b is refused before. With M given, the train
  // text would have to start with M_, and L_T-.txt does not. The hint about the file name appears
  // only for an implied name, and Linea is caught although its case differs from linea.
  const struct {
    GivenNames dati;
    std::string linea_txt;
    std::string treno_txt;
    std::string refusal;
  } cases[] = {
      {{},
       "line.txt",
       "L_T-.txt",
       "the line name cannot be told from the file name 'line.txt': a line text is named "
       "LINE_linea.txt; give it with --linea"},
      {{"M", {}},
       "L_linea.txt",
       "L_T-.txt",
       "the train name cannot be told from the file name 'L_T-.txt': a train text is named "
       "LINE_TRAIN-.txt, starting with the line's name (here 'M_'); give it with --treno"},
      {{},
       "dir/a:b_linea.txt",
       "T-.txt",
       "the line name \"a:b\" holds the character ':', which Windows forbids in file names "
       "(implied by the file name; give --linea to choose another)"},
      {{"a:b", {}},
       "L_linea.txt",
       "L_T-.txt",
       "the line name \"a:b\" holds the character ':', which Windows forbids in file names"},
      {{{}, "a\nb"},
       "L_linea.txt",
       "L_T-.txt",
       "the train name \"a\\nb\" holds a control character"},
      {{},
       "L_linea.txt",
       "L_Linea-.txt",
       "the train name \"Linea\" would give the route-cell file L_Linea.dat the name of the "
       "geometry file L_linea.dat; give --treno to choose another"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusal_of([&] { names_from_texts(c.dati, c.linea_txt, c.treno_txt); }), c.refusal)
        << c.linea_txt << " " << c.treno_txt;
  }

  // The folder part is dropped, and the train is what stands between the line's prefix and
  // "-.txt": R 2201. The last letter of the line name is two bytes in UTF-8, C3 A0, and the single
  // byte E0 in Windows-1252.
  const CheckedNames implied =
      names_from_texts({}, "in/Citt\xC3\xA0_linea.txt", "in/Citt\xC3\xA0_R 2201-.txt");
  EXPECT_EQ(implied.line_utf8, "Citt\xC3\xA0");
  EXPECT_EQ(implied.line_1252, "Citt\xE0");
  EXPECT_EQ(implied.train_utf8, "R 2201");
  EXPECT_EQ(implied.train_1252, "R 2201");
  EXPECT_EQ(implied.in("out").dat(), join_path("out", "Citt\xC3\xA0_R 2201.dat"));
  const CheckedNames given = names_from_texts({"V", "R 1"}, "line.txt", "train.txt");
  EXPECT_EQ(given.line_utf8 + "|" + given.train_utf8, "V|R 1");
}

TEST(CommandNames, GivenOrDefaultNamesAreCheckedAlike) {
  const CheckedNames defaults = names_or_defaults({}, "Torvellanza_Marsega", "KT 730");
  EXPECT_EQ(defaults.line_1252 + "|" + defaults.train_1252, "Torvellanza_Marsega|KT 730");
  EXPECT_EQ(names_or_defaults({{}, "R 2"}, "L", "T").train_utf8, "R 2");
  EXPECT_EQ(refusal_of([] {
              names_or_defaults({"a/b", {}}, "L", "T");
            }),
            "the line name \"a/b\" holds a path separator");
  // Letter case is ignored in the comparison but kept in the message.
  EXPECT_EQ(refusal_of([] {
              names_or_defaults({{}, "LINEA"}, "L", "T");
            }),
            "the train name \"LINEA\" would give the route-cell file L_LINEA.dat the name of the "
            "geometry file L_linea.dat; give --treno to choose another");
}

TEST(CommandFiles, MissingInputsAndFoldersThatCannotBeMadeAreRefused) {
  MemoryFileSystem fs;
  fs.files["in/X_T.dat"] = "bytes";
  EXPECT_EQ(read_input(fs, "in/X_T.dat"), "bytes");
  EXPECT_EQ(refusal_of([&] { read_input(fs, "in/X_T.sim"); }),
            "cannot read 'in/X_T.sim': no such file");
  // Only the folder named is made; its parent must be there.
  EXPECT_EQ(refusal_of([&] { make_output_folder(fs, "out/a"); }),
            "cannot create the output folder 'out/a': the folder 'out' does not exist");
  EXPECT_FALSE(fs.exists("out"));
  make_output_folder(fs, "out");
  // The trailing separator is set aside before the parent is looked for: the parent of out/a/ is
  // out. Otherwise it would be out/a, which is not there yet.
  make_output_folder(fs, "out/a/");
  EXPECT_TRUE(fs.is_folder("out/a"));
  EXPECT_EQ(refusal_of([&] { make_output_folder(fs, "in/X_T.dat/sub"); }),
            "cannot create the output folder 'in/X_T.dat/sub': 'in/X_T.dat' is not a folder");
  EXPECT_EQ(refusal_of([&] { make_output_folder(fs, "in/X_T.dat"); }),
            "cannot create the output folder 'in/X_T.dat': a file is in the way");
  // Three bytes are no cell table, and the decoder's DumpError becomes a Refusal. Only the prefix
  // is compared, since the rest is the decoder's wording.
  const std::string damaged = refusal_of([] { decode_or_refuse("X_T.dat", "abc", read_cells); });
  EXPECT_EQ(damaged.rfind("'X_T.dat' is ", 0), 0u) << damaged;
}

TEST(CommandRefusal, CarriesEveryMessageAndItsExitCode) {
  const Refusal one("in the way");
  EXPECT_EQ(one.messages(), std::vector<std::string>{"in the way"});
  EXPECT_EQ(one.exit_code(), 1);
  const Refusal two(std::vector<std::string>{"first", "second"}, 2);
  EXPECT_EQ(std::string(two.what()), "first\nsecond");
  EXPECT_EQ(two.exit_code(), 2);
  const std::exception& base = two;  // caught as any other failure when not as a refusal
  EXPECT_EQ(std::string(base.what()), "first\nsecond");
}

using test::kLineaCartelloInCell1;
constexpr const char* kTreno =
    "[generale]\r\n"
    "velocita,    0,   100\r\n"
    "aderenza,    0,   30\r\n"
    "[fine]\r\n";

TEST(ScenarioCompilation, NamesTheTablesAndRecordsAnErrorStopAsTheLastDiagnostic) {
  const Compilation builtin = compile_built_in(true);
  EXPECT_EQ(builtin.scenario.codice_errore, 0);
  EXPECT_FALSE(builtin.error_stop);
  EXPECT_EQ(builtin.scenario.nome_treno, "KT 730");
  EXPECT_EQ(builtin.scenario.numero_celle, 6340);  // (310000 + 7000) / 50
  EXPECT_TRUE(builtin.scenario.track_plan.created);

  MemoryFileSystem fs;
  fs.files["X_linea.txt"] = kLineaCartelloInCell1;
  fs.files["X_T-.txt"] = kTreno;
  const Compilation stopped =
      compile_texts(fs, names_or_defaults({}, "X", "T"), "X_linea.txt", "X_T-.txt", false);
  ASSERT_TRUE(stopped.error_stop);
  EXPECT_EQ(stopped.error_stop->message, " Errore n. 1251");
  EXPECT_EQ(stopped.error_stop->number, "1251");
  EXPECT_EQ(stopped.scenario.codice_errore, 1251);
  // back() on an empty vector is undefined, so the test must end here if nothing was recorded.
  ASSERT_FALSE(stopped.diagnostics.empty());
  // The author's texts are read with every fault listed, so other diagnostics may come before; the
  // stop is the last one and carries the same code as codice_errore.
  const Diagnostic& last = stopped.diagnostics.back();
  EXPECT_EQ(last.status, 1251);
  EXPECT_EQ(last.where.file, DiagnosticFile::route_cells);
  EXPECT_EQ(last.cell, 1);
  // The author's texts stay, and nothing is written.
  EXPECT_EQ(fs.files.size(), 2u);
  EXPECT_TRUE(fs.replaced.empty());
  // Geometry was not asked for here, unlike in the built-in compilation above.
  EXPECT_FALSE(stopped.scenario.track_plan.created);
}

}  // namespace
}  // namespace compila
