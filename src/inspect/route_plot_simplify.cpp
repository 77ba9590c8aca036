/*
 * Thins a polyline by splitting it at its farthest points. simplify_track sets a flag per kept
 * point and works through spans from a stack, then reads the flags in index order, so the result
 * ascends whatever order the spans were handled in. The indices from extreme_points can be passed
 * to it as points to keep.
 */
#include "inspect/route_plot_simplify.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace compila {

namespace {

// Distance from p to the segment a-b.
double distanza(const PlotPoint& p, const PlotPoint& a, const PlotPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double u = 0.0;
  // When a and b coincide, u stays 0 and the distance is taken to a, which avoids a division by
  // zero.
  if (len2 > 0.0) u = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
  return std::hypot(p.x - (a.x + u * dx), p.y - (a.y + u * dy));
}

}  // namespace

std::vector<size_t> simplify_track(const std::vector<PlotPoint>& points, double tolerance,
                                   const std::vector<size_t>& keep) {
  const size_t n = points.size();
  if (n <= 2) {
    std::vector<size_t> all(n);
    for (size_t i = 0; i < n; ++i) all[i] = i;
    return all;
  }
  std::vector<bool> kept(n, false);
  kept[0] = kept[n - 1] = true;
  for (size_t k : keep) {
    if (k < n) kept[k] = true;
  }
  // An explicit stack: a track of a million metres would be too deep for recursion.
  std::vector<std::pair<size_t, size_t>> stack;
  // The points kept from the outset bound the first spans; the last point is among them, so the
  // spans cover the whole track.
  for (size_t a = 0, b = 1; b < n; ++b) {
    if (kept[b]) {
      stack.emplace_back(a, b);
      a = b;
    }
  }
  while (!stack.empty()) {
    const auto [a, b] = stack.back();
    stack.pop_back();
    double worst = -1.0;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
      const double d = distanza(points[i], points[a], points[b]);
      if (d > worst) {
        worst = d;
        at = i;
      }
    }
    // A span without inner points leaves at equal to a and ends there; a distance equal to the
    // tolerance does not split.
    if (at != a && worst > tolerance) {
      kept[at] = true;
      stack.emplace_back(a, at);
      stack.emplace_back(at, b);
    }
  }
  std::vector<size_t> out;
  for (size_t i = 0; i < n; ++i) {
    if (kept[i]) out.push_back(i);
  }
  return out;
}

std::vector<size_t> extreme_points(const std::vector<PlotPoint>& points) {
  if (points.empty()) return {};
  size_t min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    if (points[i].x < points[min_x].x) min_x = i;
    if (points[i].x > points[max_x].x) max_x = i;
    if (points[i].y < points[min_y].y) min_y = i;
    if (points[i].y > points[max_y].y) max_y = i;
  }
  return {min_x, max_x, min_y, max_y};
}

}  // namespace compila
