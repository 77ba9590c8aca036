#include "inspect/route_plot_simplify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/geometry.h"
#include "testing/sha256.h"

namespace compila {
namespace {

double to_segment(const PlotPoint& p, const PlotPoint& a, const PlotPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  const double u =
      len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - u * dx, p.y - a.y - u * dy);
}

// Farthest that any point lies from the polyline through the kept ones, measured against the
// kept segment that spans it.
double worst_error(const std::vector<PlotPoint>& pts, const std::vector<size_t>& kept) {
  double worst = 0.0;
  for (size_t s = 0; s + 1 < kept.size(); ++s) {
    for (size_t i = kept[s]; i <= kept[s + 1]; ++i) {
      worst = std::max(worst, to_segment(pts[i], pts[kept[s]], pts[kept[s + 1]]));
    }
  }
  return worst;
}

// A track like the compiled ones: straight, a curve of 1000 m radius, straight, a tight
// curve the other way; one point per metre.
std::vector<PlotPoint> track() {
  std::vector<PlotPoint> pts = {{0, 0}, {0, 1}};
  for (int i = 2; i < 20000; ++i) {
    const PlotPoint a = pts[i - 2], b = pts[i - 1];
    double k = 0.0;
    if (i > 3000 && i < 6000) k = 0.001;
    if (i > 12000 && i < 13000) k = -0.003;
    const double dx = b.x - a.x, dy = b.y - a.y;
    pts.push_back({b.x + dx + k * dy, b.y + dy - k * dx});
  }
  return pts;
}

TEST(SimplifyTrack, StaysWithinTheToleranceWithFewPoints) {
  const auto pts = track();
  for (double tolerance : {0.05, 1.0, 10.0}) {
    const auto kept = simplify_track(pts, tolerance);
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), pts.size() - 1);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
    EXPECT_LE(worst_error(pts, kept), tolerance) << tolerance;
    EXPECT_LT(kept.size(), 1500u) << tolerance;
  }
  // A straight line needs its two ends only.
  std::vector<PlotPoint> straight;
  for (int i = 0; i < 1000; ++i) straight.push_back({0.5 * i, 2.0 * i});
  EXPECT_EQ(simplify_track(straight, 0.01), (std::vector<size_t>{0, 999}));
}

TEST(SimplifyTrack, KeepsTheGivenPointsAndTheExtremes) {
  const auto pts = track();
  const auto ext = extreme_points(pts);
  ASSERT_EQ(ext.size(), 4u);
  EXPECT_EQ(pts[ext[0]].x,
            std::min_element(pts.begin(), pts.end(), [](auto a, auto b) { return a.x < b.x; })->x);
  EXPECT_EQ(pts[ext[3]].y,
            std::max_element(pts.begin(), pts.end(), [](auto a, auto b) { return a.y < b.y; })->y);
  std::vector<size_t> keep = ext;
  keep.push_back(1234);
  keep.push_back(999999);  // outside: ignored
  const auto kept = simplify_track(pts, 50.0, keep);
  for (size_t k : keep) {
    if (k < pts.size()) {
      EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), k)) << k;
    }
  }
  EXPECT_LE(worst_error(pts, kept), 50.0);
}

TEST(SimplifyTrack, GivesThePointsKeptInOrderAsTheyAreFound) {
  // Point 2 is 3 m off the whole chord, point 5 2.24 m off what is left; points 1, 3 and 4
  // lie 0.83, 0.69 and 0.17 m off theirs. The given point 4 is kept whatever its distance.
  const std::vector<PlotPoint> zigzag = {{0, 0}, {1, 0}, {2, 3}, {3, 0}, {4, 0}, {5, -2}, {6, 0}};
  struct Case {
    double tolerance;
    std::vector<size_t> keep;
    std::vector<size_t> expected;
  };
  for (const Case& c :
       {Case{1.0, {}, {0, 2, 5, 6}}, Case{0.5, {}, {0, 1, 2, 3, 4, 5, 6}}, Case{2.5, {}, {0, 2, 6}},
        Case{1.0, {4}, {0, 2, 4, 5, 6}}, Case{5.0, {}, {0, 6}}}) {
    std::vector<KeptPoint> seen;
    simplify_track(table_track(zigzag), 0, zigzag.size() - 1, c.tolerance, c.keep, false,
                   [&seen](const KeptPoint& k) { seen.push_back(k); });
    std::vector<size_t> indices;
    for (const KeptPoint& k : seen) {
      indices.push_back(k.index);
      EXPECT_EQ(k.point.x, static_cast<double>(k.index));
      EXPECT_EQ(k.point.y, zigzag[k.index].y);
    }
    EXPECT_EQ(indices, c.expected) << "tolerance " << c.tolerance;
  }
}

TEST(SimplifyTrack, ShortAndDegenerateInputs) {
  EXPECT_TRUE(simplify_track({}, 1.0).empty());
  EXPECT_EQ(simplify_track({{1, 1}}, 1.0), (std::vector<size_t>{0}));
  EXPECT_EQ(simplify_track({{1, 1}, {2, 2}}, 1.0), (std::vector<size_t>{0, 1}));
  // All points in one place, and a track that turns back on itself.
  EXPECT_EQ(simplify_track(std::vector<PlotPoint>(50, {3, 3}), 0.1), (std::vector<size_t>{0, 49}));
  const std::vector<PlotPoint> back = {{0, 0}, {5, 0}, {10, 0}, {5, 0}, {0, 0}};
  const auto kept = simplify_track(back, 0.1);
  EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), 2u));
  EXPECT_TRUE(extreme_points({}).empty());
}

// Tracks stepped as the compiler steps them, from a seed: straights and curves of lengths
// and turns drawn from a small generator, some curves sharp enough to come back on
// themselves. `integer` rounds every point, which makes exact ties of distance.
struct GeneratedTrack {
  const char* name;
  uint32_t seed;
  int points;
  double max_turn;
  bool integer;
  double tolerance;
  bool extremes;
};

std::vector<PlotPoint> generated(const GeneratedTrack& g) {
  uint32_t state = g.seed;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 16777216.0;
  };
  std::vector<PlotPoint> pts = {{0, 0}, {0, 1}};
  double k = 0.0;
  int run_left = 0;
  while (pts.size() < static_cast<size_t>(g.points)) {
    if (run_left == 0) {
      run_left = 1 + static_cast<int>(next() * 3000.0);
      k = next() < 0.4 ? 0.0 : (next() * 2.0 - 1.0) * g.max_turn;
    }
    --run_left;
    const PlotPoint a = pts[pts.size() - 2], b = pts.back();
    const double dx = b.x - a.x, dy = b.y - a.y;
    pts.push_back({b.x + (dx + k * dy), b.y + (dy - k * dx)});
  }
  if (g.integer) {
    for (PlotPoint& p : pts) p = {std::round(p.x * 4.0), std::round(p.y * 4.0)};
  }
  return pts;
}

std::string joined(const std::vector<size_t>& kept) {
  std::string out;
  for (size_t i : kept) out += std::to_string(i) + ",";
  return out;
}

// The points kept are pinned exactly: any change of which point wins a segment, even among
// equally distant ones, changes the digest.
TEST(SimplifyTrack, KeepsExactlyTheSamePointsOfGeneratedTracks) {
  struct Case {
    GeneratedTrack track;
    size_t kept;
    size_t last_but_one;
    std::string digest;
  };
  const Case cases[] = {
      {{"gentle curves, view tolerance", 1u, 60000, 0.002, false, 0.25, true},
       1176u,
       59940u,
       "a5f1931f20692ea767cb08eac4d05f0b6432730996c94ba58b3acc96f3022308"},
      {{"sharp curves, view tolerance", 2u, 60000, 0.02, false, 0.25, true},
       11533u,
       59591u,
       "3fe4fa4ee32eefdb6a6176b8e7ab42fa816b42f84fe1833b098453464568c7ea"},
      {{"long line, picture tolerance", 3u, 300000, 0.003, false, 12.5, true},
       1089u,
       299815u,
       "3fc9413b680657413dacc3c08dd48b296a810479597b2261a8796fad02d296b2"},
      {{"long line, fine tolerance", 4u, 200000, 0.001, false, 0.05, false},
       6215u,
       197290u,
       "018cc0204ef307a1ea5826cb7979ad9a3c15d0ed6d17066e1622442c834046eb"},
      {{"quarter-metre grid, ties", 5u, 40000, 0.01, true, 0.25, true},
       22358u,
       39998u,
       "0c2d73b30c228a8abee54b98002aa81479873d166a882bd8bd5a45f6493d9e67"},
      {{"quarter-metre grid, coarse", 6u, 40000, 0.05, true, 3, false},
       14801u,
       39998u,
       "05010f2678377b8a38d9ad8da06bb8677f0db91d4801eda4f53a82a39923f233"},
  };
  for (const Case& c : cases) {
    const std::vector<PlotPoint> pts = generated(c.track);
    const std::vector<size_t> kept = simplify_track(
        pts, c.track.tolerance, c.track.extremes ? extreme_points(pts) : std::vector<size_t>{});
    ASSERT_GE(kept.size(), 2u) << c.track.name;
    EXPECT_EQ(kept.size(), c.kept) << c.track.name;
    EXPECT_EQ(kept[kept.size() - 2], c.last_but_one) << c.track.name;
    EXPECT_EQ(sha256_hex(joined(kept)), c.digest) << c.track.name;
  }
}

// A plan's track keeps the boxes of its strides and is read in stretches; the points kept of
// any stretch of it are those kept of the same points in a table, whose digests are pinned
// above, whether the stretch starts on a stride or not.
TEST(SimplifyTrack, KeepsTheSamePointsOfAPlanAsOfItsTable) {
  RouteTables t;
  t.lunghezza_estesa = 40000;
  nuovo_tracciato(t);
  semina_tracciato(t);
  int32_t i = 2;
  ASSERT_TRUE(percorri_curva(t, i, 1000, 3000, 0.001));
  ASSERT_TRUE(percorri_curva(t, i, 9000, 700, -0.003));
  ASSERT_TRUE(percorri_curva(t, i, 20000, 12000, 0.0002));
  completa_tracciato(t, i);
  const std::vector<PuntoTracciato> table = tabella_punti(t.piano_tracciato);
  const TrackPoints plan(std::make_shared<PlanTrack>(t.piano_tracciato), 39999);
  struct Window {
    size_t first, last;
    double tolerance;
  };
  for (const Window w : {Window{0, 39998, 0.25}, Window{256, 39000, 0.25}, Window{3, 20000, 0.05},
                         Window{9100, 9400, 0.01}, Window{0, 39998, 40.0}}) {
    std::vector<PlotPoint> part;
    for (size_t m = w.first; m <= w.last; ++m) part.push_back({table[m].x, table[m].y});
    const std::vector<size_t> expected = simplify_track(part, w.tolerance, extreme_points(part));
    std::vector<size_t> kept;
    for (const KeptPoint& k : simplify_track(plan, w.first, w.last, w.tolerance, {}, true)) {
      kept.push_back(k.index);
      EXPECT_EQ(k.point.x, part[k.index].x);
      EXPECT_EQ(k.point.y, part[k.index].y);
    }
    EXPECT_EQ(kept, expected) << w.first << " to " << w.last;
    EXPECT_GT(kept.size(), 4u) << w.first << " to " << w.last;
  }
}

}  // namespace
}  // namespace compila
