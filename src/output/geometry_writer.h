// The geometry file ("_linea.dat"): the x value of every point, then the y value of every
// point, each as a tagged value. The points are computed from the plan while they are
// written, so the run never holds the geometry as a table.
#pragma once

#include <cstdint>

#include "compiler/route_tables.h"
#include "platform/file_system.h"

namespace compila {

// The bytes of one half of the geometry file: the x values, or the y values.
uint64_t byte_meta_tracciato(const PianoTracciato& piano);

// Writes the geometry of `t.piano_tracciato`. A sink that writes at offsets gets both halves
// from one pass over the points, in 64 KiB blocks that each end on a 64 KiB boundary of the
// file (the last one ends the file); any other sink gets the x half, then the y half.
// The values are computed by the writing thread (see write_geometry for the other way, and
// geometry_writer.cpp for why).
void scrivi_tracciato(ByteSink& sink, const RouteTables& t);

// Which thread computed the values: this one alone, or a placed one beside it.
enum class GeometryThread { none, placed };

// The same, asking for a placed thread or not; says which way it went. With `placed`, a large
// geometry is computed on a second thread, placed on another processor at its creation, while
// this one writes the blocks it filled; this thread computes the values itself (the same
// bytes) where no thread can be placed, it does not start within 250 µs or it falls 500 µs
// behind, and wherever the geometry is small or the sink writes only in order.
GeometryThread write_geometry(ByteSink& sink, const RouteTables& t, GeometryThread wanted);

}  // namespace compila
