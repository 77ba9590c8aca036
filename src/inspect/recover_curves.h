// The curves of the line, from its geometry. Every point after the first two is one step
// from the two before it: straight, or turned by the fixed amount of one of the six curve
// classes to the left or the right. Each run of equal turning steps is one curve, so the
// curves compile back to the very same points, bit for bit.
#pragma once

#include <cstdint>
#include <vector>

#include "inspect/recover_model.h"
#include "output/geometry_stream.h"

namespace compila {

// `lunghezza_estesa` is the route length + 7000 m, `numero_celle` the last route cell. The
// steps found go to `passi` when it is given.
std::vector<RecordCurva> recupera_curve(GeometryStream& g, int64_t lunghezza_estesa,
                                        int64_t numero_celle, Resoconto& r,
                                        PassiLetti* passi = nullptr);

}  // namespace compila
