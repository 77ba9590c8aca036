// The geometry file ("_linea.dat"): the x value of every point, then the y value of every
// point, each as a tagged value. The points are computed from the plan while they are
// written, so the run never holds the geometry as a table.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "compiler/route_tables.h"
#include "platform/file_system.h"

namespace compila {

// The bytes of one half of the geometry file: the x values, or the y values.
uint64_t track_half_bytes(const TrackPlan& plan);

// Writes the geometry of `t.track_plan`. A sink that writes at offsets gets both halves
// from one pass over the points, in 64 KiB blocks that each end on a 64 KiB boundary of the
// file (the last one ends the file); any other sink gets the x half, then the y half.
// The values are computed by the writing thread (see write_geometry for the other way, and
// geometry_writer.cpp for why).
void write_track(ByteSink& sink, const RouteTables& t);

// A table of points, as a reader decoded them from a geometry file, written back as they
// stand: each value with the tag of its point.
void write_geometry_points(ByteSink& sink, const std::vector<TrackPoint>& points);

// Which thread computed the values: this one alone, or a placed one beside it.
enum class GeometryThread { none, placed };

// How long the writer waits for a placed thread before it computes the values itself. A new
// thread usually runs within 100 µs; one placed on a processor that another program holds
// may wait for milliseconds, longer than the whole geometry takes on one thread. A block takes
// a few microseconds to fill: one that does not come within `block` means the thread lost its
// processor.
struct ThreadPatience {
  std::chrono::microseconds start{250};
  std::chrono::microseconds block{500};
  // The most blocks taken from the thread before this one computes the rest itself: no bound
  // in a run; a test sets one to take over at a known block.
  size_t blocks = SIZE_MAX;
};

// The same, asking for a placed thread or not; says which way it went. With `placed`, a large
// geometry is computed on a second thread, placed on another processor at its creation, while
// this one writes the blocks it filled. This thread computes the values itself (the same
// bytes, writing only the blocks not yet written) where no thread can be placed, or it runs
// out of `patience`, and wherever the geometry is small or the sink writes only in order.
GeometryThread write_geometry(ByteSink& sink, const RouteTables& t, GeometryThread wanted,
                              const ThreadPatience& patience = {});

}  // namespace compila
