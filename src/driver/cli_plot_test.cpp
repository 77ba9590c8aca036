/*
 * Runs the plot command through its command line and checks the exit code, both output streams and
 * the files left behind. The fixture keeps inputs in one folder and results in another, so a
 * listing of the second shows just what a run produced. The tests cover agreement between the
 * three scenario sources, the decoded tables and geometry, refusals that must spare an existing
 * picture, contradictory options and drawing a part of the route. Refused work exits with 1 and a
 * faulty command line with 2.
 */
#include "driver/cli_plot.h"

#include <gtest/gtest.h>

#include <array>

#include "driver/scenario_folder.h"
#include "platform/native_file_system.h"

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Cartella;
using test::esegui;
using test::leggi;
using test::scrivi;

using test::kLineaTxt;
using test::kTrenoTxt;

// The built-in texts and the three binary files that compile writes from them.
class PlotCommand : public ::testing::Test {
 protected:
  // A fatal failure inside the helper would otherwise end only the helper; here it fails SetUp,
  // and the test body is then skipped.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::testi_e_binari(dir)); }
  Cartella dir;
  Cartella out;
};

// The built-in picture is the reference that the other two must equal byte for byte. A change to
// the drawing itself passes, while a difference between the ways of loading fails.
TEST_F(PlotCommand, BuiltInTextsAndBinariesGiveTheSamePicture) {
  const test::Esito builtin = esegui({"plot", "-o", out.file("a.svg")});
  ASSERT_EQ(builtin.codice, 0) << builtin.err;
  EXPECT_EQ(builtin.out, "wrote " + out.file("a.svg") + "\n");
  EXPECT_EQ(builtin.err, "");
  ASSERT_EQ(
      esegui({"plot", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", out.file("b.svg")}).codice,
      0);
  const test::Esito binari =
      esegui({"plot", "--from-binaries", dir.path(), "-o", out.file("c.svg")});
  ASSERT_EQ(binari.codice, 0) << binari.err;
  const std::string svg = leggi(out.file("a.svg"));
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("MARSEGA CENTRALE"), std::string::npos);
  EXPECT_EQ(leggi(out.file("b.svg")), svg);
  EXPECT_EQ(leggi(out.file("c.svg")), svg);
}

TEST_F(PlotCommand, NamesTheDefaultFileAfterTheScenario) {
  const test::Esito e = test::esegui_in(out, {"plot", "--from-binaries", dir.path()});
  ASSERT_EQ(e.codice, 0) << e.err;
  // The whole listing is compared, so a leftover temporary file would fail the test as surely as a
  // wrong name.
  EXPECT_EQ(out.files(), (std::vector<std::string>{"Torvellanza_Marsega_KT 730.svg"}));
}

TEST_F(PlotCommand, TheBinaryFilesReadBackGiveTheTablesAndTheGeometryFilesTrack) {
  // With no names given, they have to be found from the files in the folder.
  const CheckedNames names = names_in_folder(native_file_system(), dir.path(), {});
  const DecodedScenario s = tables_from_binaries(dir.path(), names, native_file_system());
  EXPECT_EQ(s.tables.nome_linea, "Torvellanza_Marsega");
  EXPECT_EQ(s.tables.nome_treno, "KT 730");
  EXPECT_EQ(s.tables.percorso.size(), 6341u);
  EXPECT_EQ(s.tables.numero_celle, 6340);
  EXPECT_EQ(s.tables.tabella[86].fine, 257000);
  EXPECT_EQ(s.tables.lunghezza_estesa, 317000);
  EXPECT_FALSE(s.tables.piano_tracciato.creato);  // a file holds points, not steps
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
    // A one-element array makes each read fetch a single point. The coordinates are then compared
    // exactly, with no tolerance, so any rounding on the way through the file shows.
    s.geometry->read(c.from, p);
    EXPECT_EQ(p[0].x, c.first.x) << c.from;
    EXPECT_EQ(p[0].y, c.first.y) << c.from;
  }
}

// The cases run in order and their damage is never undone, so the order matters. The geometry is
// altered, cut, then replaced whole; the last case cuts the table, which is decoded before the
// geometry and therefore gives the message.
TEST_F(PlotCommand, MissingOrDamagedInputsGiveAMessageAndNoPicture) {
  const std::string target = out.file("old.svg");
  const std::string sim = dir.file("Torvellanza_Marsega_KT 730.sim");
  const std::string geo = dir.file("Torvellanza_Marsega_linea.dat");
  const std::string bad_line = out.file("Bad_linea.txt");
  // The length is what makes this text fail: the same train content compiles with code 0 beside a
  // line of 2000 further down.
  scrivi(bad_line, "[generale]\r\nlunghezza percorso, 1000001\r\n[curve]\r\n[fine]\r\n");
  const std::string bad_train = out.file("Bad_T-.txt");
  scrivi(bad_train, "[generale]\r\n[fine]\r\n");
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
         std::string bytes = leggi(geo);
         const size_t x_half = bytes.size() / 2;
         // For point 12345 this is x_half + 8 + 12343 * 10 + 2, or 123440 bytes into the y half.
         // The final 2 steps over the point's own tag.
         const size_t at = x_half + 2 * 4 + (12345 - 2) * 10 + 2;
         // The explicit length is needed because the literal starts with a zero byte. Eight bytes
         // replace eight, so the file keeps its size and the fault lies in the point alone.
         bytes.replace(at, 8, std::string("\x00\x00\x00\x00\x00\x00\xf8\x7f", 8));
         scrivi(geo, bytes);
       },
       "cannot draw the picture: the plan-view geometry holds an unusable point at route metre "
       "12345"},
      {"cut geometry",
       {"plot", "--from-binaries", dir.path()},
       [&] { scrivi(geo, leggi(geo).substr(0, 5000)); },
       "is not a geometry"},
      {"another line's geometry",
       {"plot", "--from-binaries", dir.path()},
       [&] {
         const std::string corta = out.file("Corta_linea.txt");
         scrivi(corta, "[generale]\r\nlunghezza percorso, 2000\r\n[curve]\r\n[fine]\r\n");
         scrivi(out.file("Corta_T-.txt"), "[generale]\r\n[fine]\r\n");
         // A failed assertion here leaves only the lambda; the loop would still go on to run the
         // plot.
         ASSERT_EQ(esegui({"compile", corta, out.file("Corta_T-.txt"), "-o", out.path()}).codice,
                   0);
         // The swapped file is a well-formed geometry, so it decodes. It is refused only at
         // drawing, when its points fall short of the 310000 m that the table gives.
         scrivi(geo, leggi(out.file("Corta_linea.dat")));
       },
       "cannot draw the picture: the scenario holds no plan-view geometry up to the route "
       "length (310000 m)"},
      {"cut table",
       {"plot", "--from-binaries", dir.path()},
       [&] { scrivi(sim, leggi(sim).substr(0, 1000)); },
       "is not a table"},
  };
  for (const auto& c : cases) {
    // The old picture is put back before each case, so finding it unchanged afterwards proves that
    // this very run left it alone.
    scrivi(target, "old picture");
    c.damage();
    std::vector<std::string> args = c.args;
    // The case table is const, so the arguments are copied before the common output option is
    // added.
    args.insert(args.end(), {"-o", target});
    const test::Esito e = esegui(args);
    EXPECT_EQ(e.codice, 1) << c.what;
    EXPECT_NE(e.err.find(c.message), std::string::npos) << c.what << ": " << e.err;
    EXPECT_EQ(e.out, "") << c.what;
    EXPECT_EQ(leggi(target), "old picture") << c.what;
  }
}

// No fixture is needed: the first run lacks TRAIN and the second gives two sources, so both fail
// on the options and the named files need not exist.
TEST(PlotCommandLine, InputsThatContradictEachOtherAreAUsageError) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"plot", "only_linea.txt"},
        std::vector<std::string>{"plot", "a_linea.txt", "a_T-.txt", "--from-binaries", "."}}) {
    const test::Esito e = esegui(args);
    EXPECT_EQ(e.codice, 2) << args.size();
    EXPECT_NE(e.err.find("Usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace compila

namespace compila {
namespace {

TEST(PlotCommandWindow, DrawsOneStretchOrRefusesAPlaceOffTheRoute) {
  test::Cartella out;
  const test::Esito e =
      test::esegui({"plot", "--from-km", "117+000", "--to-km", "45", "-o", out.file("part.svg")});
  ASSERT_EQ(e.codice, 0) << e.err;
  EXPECT_NE(test::leggi(out.file("part.svg")).find("drawn from 26000 to 45000 m"),
            std::string::npos);
  // 311 km is 311000 m, just past the 310000 m route.
  const test::Esito bad = test::esegui({"plot", "--to-km", "311", "-o", out.file("bad.svg")});
  EXPECT_EQ(bad.codice, 1);
  EXPECT_EQ(bad.err,
            "compila_scenario: error: cannot draw the picture: km 311 is past the end of the route "
            "(310000 m)\n");
  // The refused run must leave no bad.svg, not even an empty one.
  EXPECT_EQ(out.files(), (std::vector<std::string>{"part.svg"}));
}

}  // namespace
}  // namespace compila
