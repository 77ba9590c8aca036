// The geometry steps as they were before the geometry became a plan: one stored point per
// metre, each step writing its point into the table. Kept for the tests only, as the
// reference that the points computed from the plan must match bit for bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/compile_failure.h"
#include "compiler/geometry.h"
#include "compiler/route_tables.h"

namespace compila {

class ReferenceGeometry {
 public:
  // Points 0 to `ultimo`, all empty.
  explicit ReferenceGeometry(int32_t last_one)
      : last_(last_one), points_(static_cast<size_t>(last_one) + 1) {}

  void seed_of() {
    points_[0] = TrackPoint{0.0, 0.0, ValueType::integer};
    points_[1] = TrackPoint{0.0, 1.0, ValueType::integer};
  }

  bool follow_curve(int32_t& i, int32_t inizio, int32_t length, double k) {
    const int64_t fine = static_cast<int64_t>(inizio) + length;
    if (!steps<false>(i, inizio, 0.0, true)) return false;
    return steps<true>(i, fine, k, true);
  }

  void full(int32_t& i) { steps<false>(i, static_cast<int64_t>(last_) - 2, 0.0, false); }

  const std::vector<TrackPoint>& points() const { return points_; }

 private:
  TrackPoint& point_to_write(int64_t i) {
    if (i < 2 || i >= static_cast<int64_t>(points_.size())) {
      throw CompileFailure(Message::plain("a curve ends beyond the geometry's last point (point " +
                                          std::to_string(i) + ")"));
    }
    return points_[static_cast<size_t>(i)];
  }

  // Each step reads points i - 1 and i - 2 back from the table and writes point i.
  template <bool kCurve>
  bool steps(int32_t& i, int64_t up_to, double k, bool bounded) {
    for (; i <= up_to; ++i) {
      TrackPoint& p = point_to_write(i);
      const TrackPoint& a = points_[static_cast<size_t>(i) - 1];
      const TrackPoint& b = points_[static_cast<size_t>(i) - 2];
      const double dx = a.x - b.x;
      const double dy = a.y - b.y;
      if constexpr (kCurve) {
        const double kdy = k * dy;
        const double kdx = k * dx;
        p = TrackPoint{a.x + (dx + kdy), a.y + (dy - kdx), ValueType::real};
      } else {
        p = TrackPoint{a.x + dx, a.y + dy, ValueType::real};
      }
      if (bounded && i + 1 > kMaxTrackPoint) {
        ++i;
        return false;
      }
    }
    return true;
  }

  int32_t last_;
  std::vector<TrackPoint> points_;
};

}  // namespace compila
