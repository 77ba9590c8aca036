#include "compiler/geometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/messages.h"
#include "compiler/compile_failure.h"
#include "scenario/field_reader.h"

namespace compila {

namespace {

// Radius 10000, 5000, 2500, 1000, 500 and 333 m.
constexpr std::array<std::pair<char, double>, 6> kCurvature{{
    {'1', 0.0001},
    {'2', 0.0002},
    {'3', 0.0004},
    {'4', 0.001},
    {'5', 0.002},
    {'6', 0.003},
}};

[[noreturn]] void past_last_point(int64_t i) {
  throw CompileFailure(say("a curve ends beyond the geometry's last point (point {1})", i));
}

// Records the steps over [inizio, fine). A run that goes on as the last one did (both
// straight, or turning by the same k) extends it, which gives the same points.
void add_stretch(TrackPlan& p, int32_t inizio, int32_t fine, bool curve_run, double k) {
  if (fine <= inizio) return;
  if (inizio != p.fine()) {
    throw std::logic_error("geometry steps must go on from point " + std::to_string(p.fine()));
  }
  if (p.stretches.empty()) {
    p.departure = p.seed;
  } else {
    TrackStretch& last_one = p.stretches.back();
    if (last_one.curve_run == curve_run &&
        std::bit_cast<uint64_t>(last_one.k) == std::bit_cast<uint64_t>(curve_run ? k : 0.0)) {
      last_one.fine = fine;
      return;
    }
  }
  p.stretches.push_back({inizio, fine, curve_run, curve_run ? k : 0.0});
}

// Steps while i <= fino, each checking first that point i lies in the geometry and, when
// `limitato`, stopping once i passes kMaxTrackPoint: the first step always runs, the
// limit is tested after it.
bool steps(TrackPlan& p, int32_t& i, int64_t up_to, bool curve_run, double k, bool bounded) {
  if (i > up_to) return true;
  const int64_t n = p.created ? static_cast<int64_t>(p.last_one) + 1 : 0;
  if (i < 2 || i >= n) past_last_point(i);
  int64_t fine = up_to + 1;
  bool within_limit = true;
  const int64_t last_within = std::max<int64_t>(i, kMaxTrackPoint);
  if (bounded && up_to >= last_within) {
    fine = last_within + 1;
    within_limit = false;
  }
  if (fine > n) {
    add_stretch(p, i, static_cast<int32_t>(n), curve_run, k);
    i = static_cast<int32_t>(n);
    past_last_point(n);
  }
  add_stretch(p, i, static_cast<int32_t>(fine), curve_run, k);
  i = static_cast<int32_t>(fine);
  return within_limit;
}

}  // namespace

std::optional<double> curvature(std::string_view field) {
  for (const auto& [digit, k] : kCurvature) {
    if (field.find(digit) != std::string_view::npos) {
      return contains(field, "s") ? -k : k;
    }
  }
  return std::nullopt;
}

void new_track(RouteTables& t) {
  t.track_plan = TrackPlan{};
  t.track_plan.created = true;
  t.track_plan.last_one = t.lunghezza_estesa;
}

void seed_track(RouteTables& t) {
  TrackPlan& p = t.track_plan;
  if (!p.created || p.last_one < 1) {
    throw CompileFailure(
        say("the line text has no route length (\"lunghezza percorso\") before its route part"));
  }
  p.seed[0] = TrackPoint{0.0, 0.0, ValueType::integer};
  p.seed[1] = TrackPoint{0.0, 1.0, ValueType::integer};
}

bool follow_curve(RouteTables& t, int32_t& i, int32_t inizio, int32_t length, double k) {
  const int64_t fine = static_cast<int64_t>(inizio) + length;
  if (!steps(t.track_plan, i, inizio, false, 0.0, true)) return false;
  return steps(t.track_plan, i, fine, true, k, true);
}

void complete_track(RouteTables& t, int32_t& i) {
  steps(t.track_plan, i, static_cast<int64_t>(t.lunghezza_estesa) - 2, false, 0.0, false);
}

std::vector<TrackPoint> point_table(const TrackPlan& plan) {
  std::vector<TrackPoint> points;
  if (!plan.created || plan.last_one < 0) return points;
  points.resize(static_cast<size_t>(plan.last_one) + 1);
  for (size_t m = 0; m < 2 && m < points.size(); ++m) points[m] = plan.seed[m];
  size_t m = 2;
  compute_points(plan, [&](double x, double y) { points[m++] = {x, y, ValueType::real}; });
  return points;
}

}  // namespace compila
