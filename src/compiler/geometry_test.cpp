#include "compiler/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile_failure.h"

namespace compila {
namespace {

RouteTables seeded_track(int32_t lunghezza_estesa) {
  RouteTables t;
  t.lunghezza_estesa = lunghezza_estesa;
  new_track(t);
  seed_track(t);
  return t;
}

std::vector<TrackPoint> points(const RouteTables& t) {
  return point_table(t.track_plan);
}

TEST(Curvature, FirstClassDigitAndSide) {
  struct Case {
    const char* field;
    std::optional<double> k;
  };
  const Case cases[] = {
      {"curvad1", 0.0001},       {"curvad2", 0.0002},          {"curvad3", 0.0004},
      {"curvad4", 0.001},        {"curvad5", 0.002},           {"curvad6", 0.003},
      {"curvas4", -0.001},       {"curvaS3", -0.0004},         {"CURVAD2", 0.0002},
      {"curvad51", 0.0001},      {"curvas52", -0.0002},        {"curvad", std::nullopt},
      {"curvad7", std::nullopt}, {"curvad0 89", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(curvature(c.field), c.k) << c.field;
  }
}

TEST(Track, SeedAndEmptyPoints) {
  RouteTables t = seeded_track(20);
  const std::vector<TrackPoint> p = points(t);
  ASSERT_EQ(p.size(), 21u);
  EXPECT_EQ(p[0].tipo, ValueType::integer);
  EXPECT_EQ(p[0].x, 0.0);
  EXPECT_EQ(p[0].y, 0.0);
  EXPECT_EQ(p[1].tipo, ValueType::integer);
  EXPECT_EQ(p[1].x, 0.0);
  EXPECT_EQ(p[1].y, 1.0);
  for (size_t m = 2; m < p.size(); ++m) {
    EXPECT_EQ(p[m].tipo, ValueType::empty) << m;
  }

  RouteTables without;
  EXPECT_THROW(seed_track(without), CompileFailure);
}

// Straight to metre 4, a right curve of class 4 over metres 5 to 7, straight to L - 2.
TEST(Track, StraightCurveStraightPointByPoint) {
  RouteTables t = seeded_track(12);
  int32_t i = 2;
  ASSERT_TRUE(follow_curve(t, i, 4, 3, 0.001));
  EXPECT_EQ(i, 8);
  complete_track(t, i);
  EXPECT_EQ(i, 11);

  const double k = 0.001;
  double x[13] = {0, 0, 0, 0, 0};
  double y[13] = {0, 1, 2, 3, 4};
  for (int m = 5; m <= 7; ++m) {
    const double dx = x[m - 1] - x[m - 2];
    const double dy = y[m - 1] - y[m - 2];
    x[m] = x[m - 1] + (dx + k * dy);
    y[m] = y[m - 1] + (dy - k * dx);
  }
  for (int m = 8; m <= 10; ++m) {
    x[m] = x[m - 1] + (x[m - 1] - x[m - 2]);
    y[m] = y[m - 1] + (y[m - 1] - y[m - 2]);
  }
  // The same points worked out by hand, to catch a wrong formula rather than a wrong order.
  EXPECT_NEAR(x[5], 0.001, 1e-15);
  EXPECT_NEAR(y[5], 5.0, 1e-15);
  EXPECT_NEAR(x[6], 0.003, 1e-15);
  EXPECT_NEAR(y[6], 5.999999, 1e-14);
  EXPECT_NEAR(x[7], 0.005999999, 1e-15);
  EXPECT_NEAR(y[7], 6.999996, 1e-14);

  const std::vector<TrackPoint> p = points(t);
  for (int m = 2; m <= 10; ++m) {
    EXPECT_EQ(p[m].tipo, ValueType::real) << m;
    EXPECT_EQ(p[m].x, x[m]) << m;
    EXPECT_EQ(p[m].y, y[m]) << m;
  }
  EXPECT_EQ(p[0].tipo, ValueType::integer);
  EXPECT_EQ(p[1].tipo, ValueType::integer);
  EXPECT_EQ(p[11].tipo, ValueType::empty);
  EXPECT_EQ(p[12].tipo, ValueType::empty);
  // Three runs: straight to metre 4, turning over metres 5 to 7, the straight tail.
  ASSERT_EQ(t.track_plan.stretches.size(), 3u);
  EXPECT_EQ(t.track_plan.stretches[1].inizio, 5);
  EXPECT_EQ(t.track_plan.stretches[1].fine, 8);
  EXPECT_TRUE(t.track_plan.stretches[1].curve_run);
}

// A left curve is the mirror image of the right one.
TEST(Track, LeftCurveMirrorsTheRightOne) {
  RouteTables right = seeded_track(100);
  RouteTables left = seeded_track(100);
  int32_t i = 2;
  int32_t j = 2;
  ASSERT_TRUE(follow_curve(right, i, 10, 20, 0.002));
  ASSERT_TRUE(follow_curve(left, j, 10, 20, -0.002));
  const std::vector<TrackPoint> d = points(right);
  const std::vector<TrackPoint> s = points(left);
  EXPECT_GT(d[30].x, 0.0);
  for (int m = 2; m <= 30; ++m) {
    EXPECT_EQ(s[m].x, -d[m].x) << m;
    EXPECT_EQ(s[m].y, d[m].y) << m;
  }
}

// Each turning step rotates the direction by atan(k) and stretches it by sqrt(1 + k^2).
TEST(Track, CurveStartingBehindTheCurrentPointTurnsOnlyTheRest) {
  RouteTables t = seeded_track(1000);
  const double k = 0.001;
  int32_t i = 2;
  ASSERT_TRUE(follow_curve(t, i, 100, 100, k));  // turns metres 101 to 200
  ASSERT_TRUE(follow_curve(t, i, 150, 100, k));  // turns metres 201 to 250 only
  EXPECT_EQ(i, 251);
  complete_track(t, i);

  const std::vector<TrackPoint> p = points(t);
  const double dx = p[400].x - p[399].x;
  const double dy = p[400].y - p[399].y;
  EXPECT_NEAR(std::atan2(dx, dy), 150 * std::atan(k), 1e-12);
  EXPECT_NEAR(std::hypot(dx, dy), std::pow(1 + k * k, 75), 1e-12);
  // Straight after the curve: the last turning step repeated unchanged.
  EXPECT_EQ(p[251].x - p[250].x, p[250].x - p[249].x);
}

TEST(Track, CurveEndingBeyondTheLastPointFails) {
  RouteTables t = seeded_track(50);
  int32_t i = 2;
  EXPECT_THROW(follow_curve(t, i, 40, 20, 0.001), CompileFailure);
  EXPECT_EQ(i, 51);
  EXPECT_EQ(points(t)[50].tipo, ValueType::real);

  RouteTables u = seeded_track(50);
  int32_t j = 2;
  EXPECT_TRUE(follow_curve(u, j, 40, 10, 0.001));  // ends exactly at the last point
  EXPECT_EQ(points(u)[50].tipo, ValueType::real);
}

TEST(Track, IndexAboveOneMillionStops) {
  RouteTables t = seeded_track(kMaxTrackPoint + 10);
  int32_t i = 2;
  EXPECT_FALSE(follow_curve(t, i, kMaxTrackPoint - 10, 100, 0.001));
  EXPECT_EQ(i, kMaxTrackPoint + 1);
  EXPECT_EQ(points(t)[kMaxTrackPoint].tipo, ValueType::real);
  EXPECT_EQ(points(t)[kMaxTrackPoint + 1].tipo, ValueType::empty);

  // The straight steps to the end of the geometry are not limited.
  complete_track(t, i);
  EXPECT_EQ(points(t)[kMaxTrackPoint + 8].tipo, ValueType::real);
  EXPECT_EQ(points(t)[kMaxTrackPoint + 9].tipo, ValueType::empty);

  // The limit also stops the straight steps before a curve that starts beyond it.
  RouteTables u = seeded_track(kMaxTrackPoint + 10);
  int32_t j = 2;
  EXPECT_FALSE(follow_curve(u, j, kMaxTrackPoint + 5, 3, 0.001));
  EXPECT_EQ(j, kMaxTrackPoint + 1);
  const std::vector<TrackPoint> q = points(u);
  EXPECT_EQ(q[kMaxTrackPoint].x, 0.0);  // straight along +y all the way
  EXPECT_EQ(q[kMaxTrackPoint].y, static_cast<double>(kMaxTrackPoint));
  EXPECT_EQ(q[kMaxTrackPoint + 1].tipo, ValueType::empty);
}

}  // namespace
}  // namespace compila
