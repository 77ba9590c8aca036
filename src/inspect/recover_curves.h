// The curves of the line, from its geometry. Each run of equal turning steps is one curve, so
// the curves compile back to the very same points, bit for bit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "inspect/recover_model.h"
#include "inspect/recover_steps.h"
#include "output/geometry_stream.h"

namespace compila {

// `lunghezza_estesa` is the route length + 7000 m, `numero_celle` the last route cell. The
// steps found go to `passi` when it is given.
std::vector<CurveRecord> recover_curves(const GeometrySteps& found, int64_t lunghezza_estesa,
                                        int64_t numero_celle, Report& r,
                                        StepsRead* steps = nullptr);
// The same, walking the stream from its first point.
std::vector<CurveRecord> recover_curves(GeometryStream& g, int64_t lunghezza_estesa,
                                        int64_t numero_celle, Report& r,
                                        StepsRead* steps = nullptr);

// The geometry file read once, its steps found while it is checked; refused as read_geometry
// refuses it.
struct GeometryWithSteps {
  StreamedGeometry geometry;
  std::shared_ptr<const GeometrySteps> steps;
};
GeometryWithSteps read_geometry_with_steps(std::shared_ptr<ByteSource> source);
GeometryWithSteps read_geometry_with_steps(std::string bytes);  // bytes held in memory

}  // namespace compila
