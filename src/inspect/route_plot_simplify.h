// Douglas-Peucker simplification of the plan-view track, so that a picture carries a few
// thousand points instead of one per metre. The track is read in stretches, never held whole.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "inspect/track_points.h"

namespace compila {

// Indices of the points kept, ascending, counted from `first`: the first and the last point,
// every index in `keep`, and enough others that no dropped point lies farther than
// `tolerance` from the polyline through the kept ones. Of the points of a stretch that lie
// farthest from its chord, the first is kept.
struct KeptPoint {
  size_t index = 0;
  PlotPoint point;
};
// With `keep_extremes`, the extreme points below are kept too, found as the track is read.
std::vector<KeptPoint> simplify_track(const TrackPoints& track, size_t first, size_t last,
                                      double tolerance, const std::vector<size_t>& keep = {},
                                      bool keep_extremes = false);
// The same, each point kept given to `keep_point` in order as it is found.
void simplify_track(const TrackPoints& track, size_t first, size_t last, double tolerance,
                    const std::vector<size_t>& keep, bool keep_extremes,
                    const std::function<void(const KeptPoint&)>& keep_point);
std::vector<size_t> simplify_track(const std::vector<PlotPoint>& points, double tolerance,
                                   const std::vector<size_t>& keep = {});

// The indices, counted from `first`, of the first point with the least and the greatest x and
// y, so that a simplified track keeps the bounding box.
std::vector<size_t> extreme_points(const TrackPoints& track, size_t first, size_t last);
std::vector<size_t> extreme_points(const std::vector<PlotPoint>& points);

}  // namespace compila
