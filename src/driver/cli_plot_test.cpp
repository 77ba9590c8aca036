#include "driver/cli_plot.h"

#include <gtest/gtest.h>

#include <array>

#include "driver/scenario_folder.h"
#include "platform/native_file_system.h"

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Folder;
using test::read_file;
using test::run_program;
using test::write_file;

using test::kLineaTxt;
using test::kTrenoTxt;

// The built-in texts and the three binary files that compile writes from them.
class PlotCommand : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(dir)); }
  Folder dir;
  Folder out;
};

TEST_F(PlotCommand, BuiltInTextsAndBinariesGiveTheSamePicture) {
  const test::Outcome builtin = run_program({"plot", "-o", out.file("a.svg")});
  ASSERT_EQ(builtin.code, 0) << builtin.err;
  EXPECT_EQ(builtin.out, "wrote " + out.file("a.svg") + "\n");
  EXPECT_EQ(builtin.err, "");
  ASSERT_EQ(
      run_program({"plot", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", out.file("b.svg")}).code,
      0);
  const test::Outcome binaries =
      run_program({"plot", "--from-binaries", dir.path(), "-o", out.file("c.svg")});
  ASSERT_EQ(binaries.code, 0) << binaries.err;
  const std::string svg = read_file(out.file("a.svg"));
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("MARSEGA CENTRALE"), std::string::npos);
  EXPECT_EQ(read_file(out.file("b.svg")), svg);
  EXPECT_EQ(read_file(out.file("c.svg")), svg);
}

TEST_F(PlotCommand, NamesTheDefaultFileAfterTheScenario) {
  const test::Outcome e = test::run_in(out, {"plot", "--from-binaries", dir.path()});
  ASSERT_EQ(e.code, 0) << e.err;
  EXPECT_EQ(out.files(), (std::vector<std::string>{"Torvellanza_Marsega_KT 730.svg"}));
}

TEST_F(PlotCommand, TheBinaryFilesReadBackGiveTheTablesAndTheGeometryFilesTrack) {
  const CheckedNames names = names_in_folder(native_file_system(), dir.path(), {});
  const DecodedScenario s = tables_from_binaries(dir.path(), names, native_file_system());
  EXPECT_EQ(s.tables.nome_linea, "Torvellanza_Marsega");
  EXPECT_EQ(s.tables.nome_treno, "KT 730");
  EXPECT_EQ(s.tables.percorso.size(), 6341u);
  EXPECT_EQ(s.tables.numero_celle, 6340);
  EXPECT_EQ(s.tables.tabella[86].fine, 257000);
  EXPECT_EQ(s.tables.lunghezza_estesa, 317000);
  EXPECT_FALSE(s.tables.track_plan.created);  // a file holds points, not steps
  ASSERT_NE(s.geometry, nullptr);
  EXPECT_EQ(s.geometry->points(), 317001u);
  EXPECT_FALSE(s.geometry->fault());
  // Points read in stretches, across the first stride's end and at the route's end.
  const struct {
    int32_t from;
    PlotPoint first;
  } stretches[] = {
      {0, {0.0, 0.0}},
      {1, {0.0, 1.0}},
      {4095, {-164.82144272506034, 4088.053091681326}},
      {257000, {-16567.81257847949, 239981.03342827174}},
  };
  for (const auto& c : stretches) {
    std::array<PlotPoint, 1> p;
    s.geometry->read(c.from, p);
    EXPECT_EQ(p[0].x, c.first.x) << c.from;
    EXPECT_EQ(p[0].y, c.first.y) << c.from;
  }
}

TEST_F(PlotCommand, MissingOrDamagedInputsGiveAMessageAndNoPicture) {
  const std::string target = out.file("old.svg");
  const std::string sim = dir.file("Torvellanza_Marsega_KT 730.sim");
  const std::string geo = dir.file("Torvellanza_Marsega_linea.dat");
  const std::string bad_line = out.file("Bad_linea.txt");
  write_file(bad_line, "[generale]\r\nlunghezza percorso, 1000001\r\n[curve]\r\n[fine]\r\n");
  const std::string bad_train = out.file("Bad_T-.txt");
  write_file(bad_train, "[generale]\r\n[fine]\r\n");
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::function<void()> damage;
    std::string message;
  } cases[] = {
      {"no texts",
       {"plot", out.file("none_linea.txt"), out.file("none_T-.txt")},
       [] {},
       "no such file"},
      {"no folder", {"plot", "--from-binaries", out.file("nowhere")}, [] {}, "no such file"},
      {"other names",
       {"plot", "--from-binaries", dir.path(), "--treno", "KT 731"},
       [] {},
       "KT 731.dat': no such file"},
      {"a bad name",
       {"plot", "--from-binaries", dir.path(), "--linea", "a/b"},
       [] {},
       "the line name \"a/b\""},
      {"a name with a line end",
       {"plot", "--from-binaries", dir.path(), "--treno", "a\nb"},
       [] {},
       "the train name \"a\\nb\" holds a control character"},
      {"a line name no file name gives",
       {"plot", bad_train, bad_train},
       [] {},
       "the line name cannot be told from the file name '" + bad_train +
           "': a line text is named LINE_linea.txt; give it with --linea"},
      {"a train named like the geometry",
       {"plot", "--from-binaries", dir.path(), "--treno", "linea"},
       [] {},
       "would give the route-cell file Torvellanza_Marsega_linea.dat the name of the geometry "
       "file"},
      {"a status", {"plot", bad_line, bad_train}, [] {}, "recorded status 1"},
      {"a point no picture can draw",
       {"plot", "--from-binaries", dir.path()},
       [&] {
         // The y value of point 12345: the x half, then the two integer points of the y half
         // (4 bytes each) and the floats (a 2-byte tag and 8 bytes) before it.
         std::string bytes = read_file(geo);
         const size_t x_half = bytes.size() / 2;
         const size_t at = x_half + 2 * 4 + (12345 - 2) * 10 + 2;
         bytes.replace(at, 8, std::string("\x00\x00\x00\x00\x00\x00\xf8\x7f", 8));
         write_file(geo, bytes);
       },
       "cannot draw the picture: the plan-view geometry holds an unusable point at route metre "
       "12345"},
      {"cut geometry",
       {"plot", "--from-binaries", dir.path()},
       [&] { write_file(geo, read_file(geo).substr(0, 5000)); },
       "is not a geometry"},
      {"another line's geometry",
       {"plot", "--from-binaries", dir.path()},
       [&] {
         const std::string short_one = out.file("Corta_linea.txt");
         write_file(short_one, "[generale]\r\nlunghezza percorso, 2000\r\n[curve]\r\n[fine]\r\n");
         write_file(out.file("Corta_T-.txt"), "[generale]\r\n[fine]\r\n");
         ASSERT_EQ(
             run_program({"compile", short_one, out.file("Corta_T-.txt"), "-o", out.path()}).code,
             0);
         write_file(geo, read_file(out.file("Corta_linea.dat")));
       },
       "cannot draw the picture: the scenario holds no plan-view geometry up to the route "
       "length (310000 m)"},
      {"cut table",
       {"plot", "--from-binaries", dir.path()},
       [&] { write_file(sim, read_file(sim).substr(0, 1000)); },
       "is not a table"},
  };
  for (const auto& c : cases) {
    write_file(target, "old picture");
    c.damage();
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", target});
    const test::Outcome e = run_program(args);
    EXPECT_EQ(e.code, 1) << c.what;
    EXPECT_NE(e.err.find(c.message), std::string::npos) << c.what << ": " << e.err;
    EXPECT_EQ(e.out, "") << c.what;
    EXPECT_EQ(read_file(target), "old picture") << c.what;
  }
}

TEST(PlotCommandLine, InputsThatContradictEachOtherAreAUsageError) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"plot", "only_linea.txt"},
        std::vector<std::string>{"plot", "a_linea.txt", "a_T-.txt", "--from-binaries", "."}}) {
    const test::Outcome e = run_program(args);
    EXPECT_EQ(e.code, 2) << args.size();
    EXPECT_NE(e.err.find("Usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace compila

namespace compila {
namespace {

TEST(PlotCommandWindow, DrawsOneStretchOrRefusesAPlaceOffTheRoute) {
  test::Folder out;
  const test::Outcome e = test::run_program(
      {"plot", "--from-km", "117+000", "--to-km", "45", "-o", out.file("part.svg")});
  ASSERT_EQ(e.code, 0) << e.err;
  EXPECT_NE(test::read_file(out.file("part.svg")).find("drawn from 26000 to 45000 m"),
            std::string::npos);
  const test::Outcome bad =
      test::run_program({"plot", "--to-km", "311", "-o", out.file("bad.svg")});
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.err,
            "compila_scenario: error: cannot draw the picture: km 311 is past the end of the route "
            "(310000 m)\n");
  EXPECT_EQ(out.files(), (std::vector<std::string>{"part.svg"}));
}

}  // namespace
}  // namespace compila
