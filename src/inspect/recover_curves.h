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
std::vector<RecordCurva> recupera_curve(const PassiGeometria& trovati, int64_t lunghezza_estesa,
                                        int64_t numero_celle, Resoconto& r,
                                        PassiLetti* passi = nullptr);
// The same, walking the stream from its first point.
std::vector<RecordCurva> recupera_curve(GeometryStream& g, int64_t lunghezza_estesa,
                                        int64_t numero_celle, Resoconto& r,
                                        PassiLetti* passi = nullptr);

// The geometry file read once, its steps found while it is checked; refused as read_geometry
// refuses it.
struct GeometriaConPassi {
  StreamedGeometry geometria;
  std::shared_ptr<const PassiGeometria> passi;
};
GeometriaConPassi leggi_geometria_con_passi(std::shared_ptr<ByteSource> source);
GeometriaConPassi leggi_geometria_con_passi(std::string bytes);  // bytes held in memory

}  // namespace compila
