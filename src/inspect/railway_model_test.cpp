#include "inspect/railway_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "compiler/compilation.h"
#include "compiler/memory_source_texts.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace compila {
namespace {

double tenth(double v) {
  return std::round(v * 10.0) / 10.0;
}

RailwayRoute straight_10_km(int gradient) {
  RailwayRoute r;
  r.length = 10000;
  r.limits = {{0, 10000, 100}};
  r.gradients = {{0, 10000, gradient}};
  return r;
}

struct Phases {
  double accelerate_m, accelerate_s, cruise_m, cruise_s, brake_m, brake_s, total_s;
};

Phases phases_of(const FastestRun& run) {
  const std::vector<SpeedPiece> p = run.phases();
  EXPECT_EQ(p.size(), 3u);
  if (p.size() != 3) return {};
  EXPECT_EQ(p[0].phase, Phase::accelerate);
  EXPECT_EQ(p[1].phase, Phase::cruise);
  EXPECT_EQ(p[2].phase, Phase::brake);
  return {tenth(p[0].fine - p[0].inizio), tenth(p[0].seconds),
          tenth(p[1].fine - p[1].inizio), tenth(p[1].seconds),
          tenth(p[2].fine - p[2].inizio), tenth(p[2].seconds),
          tenth(run.seconds_to(10000.0))};
}

// 100 km/h = 27.7778 m/s, v² = 771.6049 m²/s².
// Level: a = 0.5 m/s². To 100 km/h: v²/(2a) = 771.6 m in v/a = 55.6 s. To stop at 0.6 m/s²:
// v²/1.2 = 643.0 m in v/0.6 = 46.3 s. At 100 km/h: 10000 - 771.6 - 643.0 = 8585.4 m in
// 8585.4/27.7778 = 309.1 s. In all 55.56 + 309.07 + 46.30 = 410.9 s.
TEST(RailwayModel, StraightLevelTenKilometresStandToStand) {
  const Phases p = phases_of(fastest_run(straight_10_km(0)));
  EXPECT_EQ(p.accelerate_m, 771.6);
  EXPECT_EQ(p.accelerate_s, 55.6);
  EXPECT_EQ(p.cruise_m, 8585.4);
  EXPECT_EQ(p.cruise_s, 309.1);
  EXPECT_EQ(p.brake_m, 643.0);
  EXPECT_EQ(p.brake_s, 46.3);
  EXPECT_EQ(p.total_s, 410.9);
}

// 10 per mille climb: a = 0.5 - 9.81 * 10 / 1000 = 0.4019 m/s². To 100 km/h: 771.6049 / 0.8038
// = 959.9 m in 27.7778 / 0.4019 = 69.1 s. Braking does not use the gradient: 643.0 m, 46.3 s.
// At 100 km/h: 10000 - 959.946 - 643.004 = 8397.0 m in 8397.05 / 27.7778 = 302.3 s. In all
// 69.12 + 302.29 + 46.30 = 417.7 s.
TEST(RailwayModel, TenPerMilleClimb) {
  const Phases p = phases_of(fastest_run(straight_10_km(10)));
  EXPECT_EQ(p.accelerate_m, 959.9);
  EXPECT_EQ(p.accelerate_s, 69.1);
  EXPECT_EQ(p.cruise_m, 8397.0);
  EXPECT_EQ(p.cruise_s, 302.3);
  EXPECT_EQ(p.brake_m, 643.0);
  EXPECT_EQ(p.brake_s, 46.3);
  EXPECT_EQ(p.total_s, 417.7);
}

// A lower limit half way brakes ahead of it and accelerates only after it; the time between
// two places is the difference of the times to each.
TEST(RailwayModel, BrakesAheadOfALowerLimitAndTimesAreAdditive) {
  RailwayRoute r = straight_10_km(0);
  r.limits = {{0, 5000, 100}, {5000, 10000, 50}};
  const FastestRun run = fastest_run(r);
  // From 100 to 50 km/h: (771.60 - 192.90) / 1.2 = 482.3 m before 5000 m.
  EXPECT_EQ(tenth(run.speed_at(4517.7 - 0.5) * 3.6), 100.0);
  EXPECT_EQ(tenth(run.speed_at(5000.0) * 3.6), 50.0);
  EXPECT_NEAR(run.seconds_between(2000.0, 3000.0), 36.0, 1e-9);               // 1000 m at 100 km/h
  EXPECT_NEAR(run.seconds_to(7000.0), run.seconds_to(5000.0) + 144.0, 1e-9);  // at 50 km/h
}

TEST(RailwayModel, ZeroLimitNeverEnds) {
  RailwayRoute r = straight_10_km(0);
  r.slowdowns = {{5000, 5300, 0, 3800}};
  const FastestRun run = fastest_run(r);
  EXPECT_TRUE(std::isfinite(run.seconds_to(4000.0)));
  EXPECT_FALSE(std::isfinite(run.seconds_to(6000.0)));
}

TEST(RailwayModel, CurveBoundAndBrakingDistance) {
  EXPECT_EQ(std::lround(curve_bound_kmh(500)), 115);
  EXPECT_EQ(std::lround(curve_bound_kmh(333)), 94);
  EXPECT_EQ(tenth(braking_metres(160, 100)), 1003.1);
  EXPECT_EQ(braking_metres(100, 160), 0.0);
}

// The built-in train between its first two timed stations: TORVELLANZA (stop at 600 m,
// 13:41) and the station at 74950 m (stop at 75250 m, 14:30): 2940 s scheduled, the fastest
// run 2274.6 s (37 min 55 s).
TEST(RailwayModel, BuiltInTrainBetweenItsFirstTwoTimedStations) {
  RouteTables t;
  t.nome_linea = "Torvellanza_Marsega";
  t.nome_treno = "KT 730";
  MemorySourceTexts sources(text_in_bytes(linea_text()), text_in_bytes(treno_text()));
  compila_scenario(t, 1, sources);
  ASSERT_EQ(t.codice_errore, 0);
  const RailwayRoute r = railway_route(t);
  const std::vector<double> stops = timed_stops(r);
  ASSERT_EQ(stops.size(), 9u);
  EXPECT_EQ(stops[0], 600.0);
  EXPECT_EQ(stops[1], 75250.0);
  const FastestRun run = fastest_run(r);
  EXPECT_EQ(run.inizio, 600.0);
  EXPECT_EQ(tenth(run.seconds_between(stops[0], stops[1])), 2274.6);
}

}  // namespace
}  // namespace compila
