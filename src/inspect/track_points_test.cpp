#include "inspect/track_points.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "compiler/geometry.h"

namespace compila {
namespace {

// A plan of three curves, some runs shorter than a stride and one long, up to point 5000.
RouteTables curved_plan() {
  RouteTables t;
  t.lunghezza_estesa = 5000;
  nuovo_tracciato(t);
  semina_tracciato(t);
  int32_t i = 2;
  EXPECT_TRUE(percorri_curva(t, i, 100, 30, 0.003));
  EXPECT_TRUE(percorri_curva(t, i, 700, 1900, -0.0004));
  EXPECT_TRUE(percorri_curva(t, i, 2700, 256, 0.001));
  completa_tracciato(t, i);
  return t;
}

bool same_bits(const PlotPoint& a, const PuntoTracciato& b) {
  return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0;
}

TEST(PlanTrack, ReadsEveryStretchAsTheTableOfPointsHoldsIt) {
  const RouteTables t = curved_plan();
  const std::vector<PuntoTracciato> table = tabella_punti(t.piano_tracciato);
  const PlanTrack track(t.piano_tracciato);
  // Stretches that start at the seed, on a stride, just before and after one, inside a curve,
  // and that cross several strides and runs.
  struct Stretch {
    int32_t from;
    size_t size;
  };
  for (const Stretch s : {Stretch{0, 1}, Stretch{0, 3}, Stretch{1, 600}, Stretch{255, 2},
                          Stretch{256, 256}, Stretch{257, 1}, Stretch{110, 15}, Stretch{699, 2400},
                          Stretch{2955, 3}, Stretch{4000, 997}}) {
    std::vector<PlotPoint> out(s.size);
    track.read(s.from, out);
    for (size_t k = 0; k < s.size; ++k) {
      ASSERT_TRUE(same_bits(out[k], table[static_cast<size_t>(s.from) + k]))
          << "point " << s.from + static_cast<int32_t>(k) << " of the stretch from " << s.from;
    }
  }
  // The points of the integrated curve are not round numbers: the steps really ran.
  std::vector<PlotPoint> one(1);
  track.read(2000, one);
  EXPECT_EQ(one[0].x, table[2000].x);
  EXPECT_NE(one[0].x, 0.0);
}

TEST(PlanTrack, RefusesAPointThePlanDoesNotCompute) {
  const RouteTables t = curved_plan();
  const PlanTrack track(t.piano_tracciato);
  std::vector<PlotPoint> out(3);
  // Points 4999 and 5000 stay empty: the steps end two points before the last.
  EXPECT_THROW(track.read(4997, out), std::logic_error);
}

TEST(TrackPoints, ComparesEveryPointBitForBit) {
  std::vector<PlotPoint> a(1500, PlotPoint{1.5, -2.0});
  std::vector<PlotPoint> b = a;
  EXPECT_TRUE(table_track(a) == table_track(b));
  b[1234].y = -0.0 - 2.0000000000000004;  // one unit in the last place
  EXPECT_FALSE(table_track(a) == table_track(b));
  b = a;
  b.pop_back();
  EXPECT_FALSE(table_track(a) == table_track(b));
  const TrackPoints owned = owned_track(a);
  EXPECT_EQ(owned.size(), 1500u);
  EXPECT_EQ(owned[1499].x, 1.5);
  size_t seen = 0;
  owned.for_each(10, 1100, [&](size_t m, const PlotPoint& p) {
    EXPECT_EQ(m, 10 + seen);
    EXPECT_EQ(p.y, -2.0);
    ++seen;
  });
  EXPECT_EQ(seen, 1091u);
}

TEST(TrackPoints, ComputesEveryPointWhenItIsRead) {
  int calls = 0;
  const TrackPoints track = computed_track(6, [&calls](size_t m) {
    ++calls;
    return PlotPoint{1.5 * static_cast<double>(m), 10.0 - static_cast<double>(m * m)};
  });
  ASSERT_EQ(track.size(), 6u);
  EXPECT_EQ(calls, 0);
  struct Case {
    size_t from;
    std::vector<PlotPoint> expected;
  };
  for (const Case& c : {Case{0, {{0.0, 10.0}}}, Case{2, {{3.0, 6.0}, {4.5, 1.0}, {6.0, -6.0}}},
                        Case{5, {{7.5, -15.0}}}}) {
    std::vector<PlotPoint> out(c.expected.size());
    track.read(c.from, out);
    for (size_t k = 0; k < out.size(); ++k) {
      EXPECT_EQ(out[k].x, c.expected[k].x) << "point " << c.from + k;
      EXPECT_EQ(out[k].y, c.expected[k].y) << "point " << c.from + k;
    }
  }
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(track.back().y, -15.0);
}

}  // namespace
}  // namespace compila
