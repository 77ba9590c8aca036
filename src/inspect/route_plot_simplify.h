// Douglas-Peucker simplification of the plan-view track, so that a picture carries a few
// thousand points instead of one per metre.
#pragma once

#include <cstddef>
#include <vector>

#include "inspect/route_plot_data.h"

namespace compila {

// Indices of the points kept, ascending: the first and the last point, every index in `keep`,
// and enough others that no dropped point lies farther than `tolerance` from the polyline
// through the kept ones.
std::vector<size_t> simplify_track(const std::vector<PlotPoint>& points, double tolerance,
                                   const std::vector<size_t>& keep = {});

// The indices of a point with the least and the greatest x and y, so that a simplified
// track keeps the bounding box.
std::vector<size_t> extreme_points(const std::vector<PlotPoint>& points);

}  // namespace compila
