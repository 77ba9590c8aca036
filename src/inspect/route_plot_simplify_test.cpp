#include "inspect/route_plot_simplify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

}  // namespace
}  // namespace compila
