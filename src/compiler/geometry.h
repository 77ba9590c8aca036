// The plan-view geometry of the line: one point per metre of route, each integrated from the
// two before it, so the track keeps its direction until a curve turns it. The compilation
// records only the runs of steps (a plan); the points are computed again from the plan
// wherever they are needed, by compute_stretch, always with the same arithmetic in the same
// order, so the writer, the picture and the tests all see the same doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "compiler/route_tables.h"

namespace compila {

// Past this point index the line is too long for the simulator (status 103).
inline constexpr int32_t kMaxTrackPoint = 1000000;

// The turn per metre of a curve keyword: its first class digit, tested in the order 1 to 6,
// negative when the curve turns left ("s" in either case). Nothing when it has no class digit.
std::optional<double> curvature(std::string_view field);

// Creates the geometry with points 0 to `lunghezza_estesa`, all empty.
void new_track(RouteTables& t);

// The track starts at the origin heading along +y: points 0 and 1 are the integers (0, 0) and
// (0, 1). Throws CompileFailure when the geometry has not been created.
void seed_track(RouteTables& t);

// A curve from `inizio` over `lunghezza` metres: straight steps while i <= inizio, then
// turning steps while i <= inizio + lunghezza, i advancing one point per step. A straight
// step repeats the step from point i - 2 to point i - 1 unchanged, a turning step rotates it
// by about k radians (clockwise when k is positive). Returns false as soon as i passes
// kMaxTrackPoint (status 103). Throws CompileFailure when a step would go past the last
// point, or i is below 2; the points before it are computed.
bool follow_curve(RouteTables& t, int32_t& i, int32_t inizio, int32_t length, double k);

// Straight steps while i <= lunghezza_estesa - 2: the last two points stay empty.
void complete_track(RouteTables& t, int32_t& i);

// The last two points, from which the next step goes on.
struct StepState {
  double x1 = 0.0;  // point i - 1
  double y1 = 0.0;
  double x2 = 0.0;  // point i - 2
  double y2 = 0.0;
};

// The state before the first run of the plan.
inline StepState initial_state(const TrackPlan& plan) {
  return {plan.departure[1].x, plan.departure[1].y, plan.departure[0].x, plan.departure[0].y};
}

// The steps of run `r` over the points [da, a), in order, calling punto(x, y) for each. Let
// (dx, dy) be point i - 1 minus point i - 2: a straight step gives point i - 1 + (dx, dy), a
// turning step point i - 1 + (dx + k·dy, dy - k·dx). The products are rounded before the sums
// (the build forbids fused multiply-add), so every build computes the same points. The last
// two points are carried in locals from step to step, so the chain of additions waits on no
// memory; `punto` should call nothing, or they are kept in memory instead.
template <typename PlanPoint>
void compute_stretch(const TrackStretch& r, int32_t da, int32_t a, StepState& s,
                     PlanPoint&& point) {
  double x1 = s.x1;
  double y1 = s.y1;
  double x2 = s.x2;
  double y2 = s.y2;
  if (r.curve_run) {
    const double k = r.k;
    for (int32_t j = da; j < a; ++j) {
      const double dx = x1 - x2;
      const double dy = y1 - y2;
      const double kdy = k * dy;
      const double kdx = k * dx;
      const double x = x1 + (dx + kdy);
      const double y = y1 + (dy - kdx);
      point(x, y);
      x2 = x1;
      y2 = y1;
      x1 = x;
      y1 = y;
    }
  } else {
    for (int32_t j = da; j < a; ++j) {
      const double x = x1 + (x1 - x2);
      const double y = y1 + (y1 - y2);
      point(x, y);
      x2 = x1;
      y2 = y1;
      x1 = x;
      y1 = y;
    }
  }
  s = {x1, y1, x2, y2};
}

// Calls punto(x, y) for every computed point of the plan, from point 2 to fine() - 1.
template <typename PlanPoint>
void compute_points(const TrackPlan& plan, PlanPoint&& point) {
  StepState s = initial_state(plan);
  for (const TrackStretch& r : plan.stretches) compute_stretch(r, r.inizio, r.fine, s, point);
}

// The geometry as a table of points 0 to `ultimo`, for readers that need points at random
// (the route picture, tests). Empty when the geometry was never created.
std::vector<TrackPoint> point_table(const TrackPlan& plan);

}  // namespace compila
