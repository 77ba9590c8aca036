/*
 * Checks the recovery of curves in both directions: undamaged geometries must give back records
 * that compile to the same bytes, and damaged ones must be reported at the right point with the
 * exact message. Line texts are compiled to a geometry, decoded, altered where the case asks for
 * it, and encoded again for recupera. That helper runs both forms of recover_curves, from steps
 * found during reading and from a walk of the stream, and requires them to agree.
 */
#include "inspect/recover_curves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/route_tables.h"
#include "inspect/recover_text.h"
#include "testing/recover_support.h"

namespace compila {
namespace {

using Lines = std::vector<std::string>;

const char* const kTreno = "[generale]\r\nnumero vetture,    4\r\n[fine]\r\n";

// A 10 km line with the given curve records and nothing else.
std::string linea(const Lines& curve) {
  std::string t = "[generale]\r\nlunghezza percorso,    10000\r\n[curve]\r\n";
  for (const std::string& c : curve) t += c + "\r\n";
  return t + "[fine]\r\n";
}

struct Recuperate {
  Lines lines;
  std::string report;
};

// The defaults belong to the 10 km line of linea(): 10000 m plus 7000 m is 17000, which makes 340
// cells of 50 m. A test passes fewer cells to bring the end of the route nearer to a curve.
Recuperate recupera(const DecodedTrack& g, int64_t cells = 340) {
  Report r;
  RecoveredLine l;
  const GeometryWithSteps read_value = read_geometry_with_steps(test::geometry_bytes(g));
  // Damage used with this helper must still let the file be read in step; otherwise the steps are
  // null and the next line would dereference them.
  EXPECT_NE(read_value.steps, nullptr);
  l.curve = recover_curves(*read_value.steps, 17000, cells, r);
  const Recuperate found{test::section_lines(recovered_line_text(l, {}), "[curve]"),
                         test::lines(r.items())};
  // A walk of the stream finds the same.
  Report walked;
  RecoveredLine again;
  // The reading above has already gone through the file, so this also relies on the overload
  // rewinding the stream before it walks.
  again.curve = recover_curves(read_value.geometry.points(), 17000, cells, walked);
  EXPECT_EQ(test::section_lines(recovered_line_text(again, {}), "[curve]"), found.lines);
  EXPECT_EQ(test::lines(walked.items()), found.report);
  return found;
}

// The recovered text may differ from the one written, because overlapping or touching records
// merge or shrink; what has to stay equal is the geometry. For example, a curve from 3100 m to
// 3500 m behind one that ends at 3200 m comes back as 3200 m with length 300.
TEST(RecoverCurves, EachRunOfEqualTurnsComesBackAndCompilesToTheSamePoints) {
  struct Case {
    const char* nome;
    Lines text;
    Lines recovered;
  };
  const std::vector<Case> cases = {
      {"one curve of each side",
       {"curvad4,  2000,  100", "curvas2,  3000,  400"},
       {"curvad4,  2000,  100", "curvas2,  3000,  400"}},
      // The second curve starts inside the first: it turns only after the first ends.
      {"a curve cut short by the one before",
       {"curvad4,  3000,  200", "curvas2,  3100,  400"},
       {"curvad4,  3000,  200", "curvas2,  3200,  300"}},
      {"a curve wholly inside the one before",
       {"curvas6,  3000,  400", "curvad1,  3100,  100"},
       {"curvas6,  3000,  400"}},
      // Two records that turn alike and touch are one run of steps: one record gives it.
      {"two touching curves of one class",
       {"curvad3,  1000,  200", "curvad3,  1200,  50"},
       {"curvad3,  1000,  250"}},
      {"every class on both sides",
       {"curvad1,  1000,  50", "curvas1,  1050,  50", "curvad2,  1100,  50", "curvas3,  1200,  50",
        "curvad5,  1300,  50", "curvas6,  1400,  50"},
       {"curvad1,  1000,  50", "curvas1,  1050,  50", "curvad2,  1100,  50", "curvas3,  1200,  50",
        "curvad5,  1300,  50", "curvas6,  1400,  50"}},
      {"a straight line", {}, {}},
  };
  for (const Case& c : cases) {
    const test::ThreeFiles before = test::compile_text_pair(linea(c.text), kTreno);
    ASSERT_EQ(before.codice_errore, 0) << c.nome;
    // An empty report matters as much as the lines: a reported point would mean that the records
    // do not explain the whole geometry.
    const Recuperate r = recupera(read_track(before.geometry));
    EXPECT_EQ(r.report, "") << c.nome;
    EXPECT_EQ(r.lines, c.recovered) << c.nome;
    // Bit for bit: the recovered records give every double of the geometry again.
    const test::ThreeFiles after = test::compile_text_pair(linea(r.lines), kTreno);
    EXPECT_TRUE(after.geometry == before.geometry) << c.nome;
  }
}

// The file has 17001 points, 0 to 17000, of which 0 to 16998 are filled and the last two are
// empty. The cases damage single points around these borders and inside the curve at points 2001
// to 2100.
TEST(RecoverCurves, AGeometryNotMadeOfTheClassesTurnsIsReportedAtItsPoint) {
  const test::ThreeFiles file = test::compile_text_pair(linea({"curvad4,  2000,  100"}), kTreno);
  struct Case {
    const char* nome;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*danno)(DecodedTrack&);
    const char* report;
  };
  const std::vector<Case> cases = {
      {"a seed that is not the integer start",
       [](DecodedTrack& g) {
         g.y[1] = {ValueType::integer, 2, 0.0};
       },
       "geo: point 1: the track does not start with the integer points (0, 0) and (0, 1)\n"},
      {"an integer where a double belongs",
       [](DecodedTrack& g) {
         g.x[500] = {ValueType::integer, 0, 0.0};
         g.y[500] = {ValueType::integer, 0, 0.0};
       },
       "geo: point 500: the point is not a pair of doubles\n"},
      {"a turn no class makes", [](DecodedTrack& g) { g.x[2050].real *= 1.5; },
       "geo: point 2050: the step to this point is neither straight nor the turn of any of the "
       "six curve classes\n"},
      {"a point after the empty end",
       [](DecodedTrack& g) {
         // Point 16999 stays empty, so this one stands behind a gap and is not taken as a
         // continuation of the track.
         g.x[17000] = {ValueType::real, 0, 1.0};
         g.y[17000] = {ValueType::real, 0, 1.0};
       },
       "geo: point 17000: a point follows the empty end of the geometry\n"},
      // Told once, as what it is: not as a straight step too far as well. (Both coordinates
      // of a point are of one kind, or the file is refused before recover reads it.)
      {"an integer point in the empty end",
       [](DecodedTrack& g) {
         g.x[16999] = {ValueType::integer, 1, 0.0};
         g.y[16999] = {ValueType::integer, 1, 0.0};
       },
       "geo: point 16999: the point is not a pair of doubles\n"},
      {"a straight step into the empty end",
       [](DecodedTrack& g) {
         // Twice the last point minus the one before repeats the last step exactly in direction
         // and length, so the new point counts as straight and not as an unknown turn.
         g.x[16999] = {ValueType::real, 0, 2 * g.x[16998].real - g.x[16997].real};
         g.y[16999] = {ValueType::real, 0, 2 * g.y[16998].real - g.y[16997].real};
       },
       "geo: point 16999: a straight step reaches one of the last two points, which stay "
       "empty\n"},
      {"a start that is not the integer origin",
       [](DecodedTrack& g) {
         g.x[0] = {ValueType::integer, 5, 0.0};
         g.y[0] = {ValueType::integer, 5, 0.0};
       },
       "geo: point 0: the track does not start with the integer points (0, 0) and (0, 1)\n"},
      // Told once for a run of bad steps, and again for the next one.
      {"two runs of turns no class makes",
       [](DecodedTrack& g) {
         // Two neighbouring bad points form one run and give one report; point 9000 lies far
         // behind on the straight, with good steps between, and gives its own.
         g.x[2050].real *= 1.5;
         g.x[2051].real *= 1.5;
         g.y[9000].real += 0.25;
       },
       "geo: point 2050: the step to this point is neither straight nor the turn of any of the "
       "six curve classes\n"
       "geo: point 9000: the step to this point is neither straight nor the turn of any of the "
       "six curve classes\n"},
      {"an empty point before the end of the route",
       [](DecodedTrack& g) {
         // One hole gives two reports: the filled points end at 10000, short of the expected
         // 16999, and point 10001 is then full after that end.
         g.x[10000] = {ValueType::empty, 0, 0.0};
         g.y[10000] = {ValueType::empty, 0, 0.0};
       },
       "geo: point 10000: the geometry is empty from this point on, before the end of the "
       "route\n"
       "geo: point 10001: a point follows the empty end of the geometry\n"},
      {"points missing from the end",
       [](DecodedTrack& g) {
         // The point removed is one of the two empty ones, so the 16999 filled points are still
         // complete and the count is the only thing reported.
         g.x.pop_back();
         g.y.pop_back();
       },
       "geo: the geometry holds 17000 x and 17000 y values, but the route length gives 17001 "
       "points\n"},
  };
  for (const Case& c : cases) {
    // Decoded anew for each case, since danno changes the track in place.
    DecodedTrack g = read_track(file.geometry);
    c.danno(g);
    EXPECT_EQ(recupera(g).report, c.report) << c.nome;
  }
}

// With 320 cells the route ends at 16000 m, and a start at 16000 m plus 100 m goes past it; with
// the default 340 cells the limit would be 17000 m and the same curve would pass.
TEST(RecoverCurves, ACurveTooNearTheEndOfTheCellsIsReported) {
  const test::ThreeFiles file = test::compile_text_pair(linea({"curvad4,  16000,  100"}), kTreno);
  ASSERT_EQ(file.codice_errore, 0);
  // The same geometry with fewer route cells: the record could not stand in the text.
  EXPECT_EQ(recupera(read_track(file.geometry), 320).report,
            "geo: point 16001: a curve starts at 16000 m, too near the end of the route cells "
            "for a record\n");
}

}  // namespace
}  // namespace compila
