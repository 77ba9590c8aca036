/*
 * Feeds GeometrySteps short routes made by hand, point by point, and compares what it holds after
 * fine(). The entries are written out as one string, so their order is checked along with their
 * values. The cases cover straight and turning runs, faults among the steps, a wrong start, and
 * points on either side of the empty end.
 */
#include "inspect/recover_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

using StepEntry = GeometrySteps::StepEntry;
using Evento = GeometrySteps::Evento;

TrackValue integer(int16_t v) {
  return {ValueType::integer, v, 0.0};
}
TrackValue real(double v) {
  return {ValueType::real, 0, v};
}
const TrackValue kEmpty{};

struct PlanPoint {
  TrackValue x;
  TrackValue y;
};

std::string text(const std::vector<StepEntry>& entries) {
  // The names are looked up by the number of the event, so they must keep the order of Evento. A
  // straight run from point 0 to point 4 reads "run -1 0-4; ".
  static const char* const kEvento[] = {"not doubles", "no step", "run"};
  std::string out;
  for (const StepEntry& v : entries) {
    out += std::string(kEvento[static_cast<int>(v.evento)]) + " " + std::to_string(v.svolta) + " " +
           std::to_string(v.a) + "-" + std::to_string(v.b) + "; ";
  }
  return out;
}

TEST(RecoverSteps, TheRunsAndTheFaultsAreKeptInTheOrderMet) {
  const double k = svolte()[0].k;  // the gentler class, to the right
  // Three steps turned by the gentler class to the left, then one straight step; point 1 is
  // the integer (0, 1).
  std::vector<PlanPoint> svolta{
      {integer(0), integer(0)}, {integer(0), integer(1)}, {real(0), real(2)}};
  const double s = svolte()[1].k;
  for (int j = 0; j < 4; ++j) {
    const size_t n = svolta.size();
    const double x1 = svolta[n - 1].x.real;
    const double y1 = svolta[n - 1].y.real;
    // With n at 3 the point before the last is the integer (0, 1), whose real field holds 0.0, so
    // its coordinates are given here as numbers.
    const double dx = x1 - (n == 3 ? 0.0 : svolta[n - 2].x.real);
    const double dy = y1 - (n == 3 ? 1.0 : svolta[n - 2].y.real);
    // j from 0 to 2 makes the turned points 3 to 5, and j = 3 the straight point 6.
    const double t = j < 3 ? s : 0.0;
    // The same operations in the same order as the walk's: it compares bits, and a sum arranged
    // otherwise could round to a value that no step makes.
    svolta.push_back({real(x1 + (dx + t * dy)), real(y1 + (dy - t * dx))});
  }
  struct Case {
    const char* nome;
    std::vector<PlanPoint> points;
    std::string entries;
    size_t partenza_errata;
    size_t pieni;
    bool completi;
    size_t full_after_end;
  };
  // In the single turn, the last step before it is (0, 1), so the turn leads from (0, 2) to (k, 3)
  // and the straight step after it to (2k, 4). In the double fault, (0.5, 2) stands where (0, 2)
  // would follow and (1.5, 3) where (1, 3) would; (2.5, 4) then repeats the step (1, 1). That
  // leaves one fault entry, at point 2, inside a straight run from 0 to 4.
  const std::vector<Case> cases = {
      {"straight, then the empty end",
       {{integer(0), integer(0)},
        {integer(0), integer(1)},
        {real(0), real(2)},
        {real(0), real(3)},
        {real(0), real(4)},
        {kEmpty, kEmpty},
        {kEmpty, kEmpty}},
       "run -1 0-4; ",
       2,
       5,
       true,
       0},
      {"an integer point among the doubles",
       {{integer(0), integer(0)},
        {integer(0), integer(1)},
        {real(0), real(2)},
        {integer(0), integer(3)},
        {real(0), real(4)}},
       "not doubles -1 3-3; run -1 0-4; ",
       2,
       5,
       false,
       0},
      {"one turning step between straight ones",
       {{integer(0), integer(0)},
        {integer(0), integer(1)},
        {real(0), real(2)},
        {real(k), real(3)},
        {real(2 * k), real(4)}},
       "run -1 0-2; run 0 3-3; run -1 4-4; ",
       2,
       5,
       true,
       0},
      {"a run of turning steps", svolta, "run -1 0-2; run 1 3-5; run -1 6-6; ", 2, 7, true, 0},
      {"a step that no class makes, twice in a row",
       {{integer(0), integer(0)},
        {integer(0), integer(1)},
        {real(0.5), real(2)},
        {real(1.5), real(3)},
        {real(2.5), real(4)}},
       "no step -1 2-2; run -1 0-4; ",
       2,
       5,
       false,
       0},
      {"a start that is not the integer points",
       {{integer(0), integer(0)}, {integer(0), integer(2)}, {real(0), real(4)}},
       "",
       1,
       0,
       true,
       0},
      {"a point after the empty end",
       {{integer(0), integer(0)},
        {integer(0), integer(1)},
        {real(0), real(2)},
        {kEmpty, kEmpty},
        {kEmpty, kEmpty},
        {real(1), real(1)},
        {real(2), real(2)}},
       "run -1 0-2; ",
       2,
       3,
       true,
       5},
  };
  for (const Case& c : cases) {
    GeometrySteps p;
    for (const PlanPoint& q : c.points) p.point(q.x, q.y);
    // Where no empty point came, this closes the last run and sets pieni() to the number of
    // points.
    p.fine();
    // Points that come after the walk has stopped are still counted.
    EXPECT_EQ(p.read_values(), c.points.size()) << c.nome;
    EXPECT_EQ(text(p.entries()), c.entries) << c.nome;
    EXPECT_EQ(p.partenza_errata(), c.partenza_errata) << c.nome;
    EXPECT_EQ(p.pieni(), c.pieni) << c.nome;
    EXPECT_EQ(p.completi(), c.completi) << c.nome;
    EXPECT_EQ(p.full_after_end(), c.full_after_end) << c.nome;
  }
}

}  // namespace
}  // namespace compila
