/*
 * Turns the runs of equal steps found in a track geometry into curve records, and reports the
 * points that no record can give. GeometrySteps is fed point by point, either while the file is
 * being checked or by walking a finished stream, and must be closed with fine() before its entries
 * are read. The recovery then goes through those entries in order, filling the records and the
 * caller's StepsRead together, and last checks where the filled points end.
 */
#include "inspect/recover_curves.h"

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "compiler/geometry.h"

namespace compila {

std::vector<CurveRecord> recover_curves(const GeometrySteps& g, int64_t lunghezza_estesa,
                                        int64_t numero_celle, Report& r, StepsRead* steps) {
  StepsRead scartati;
  // Without a caller's StepsRead the stretches go to a local one, so the code below needs no null
  // checks; a given one is emptied first, even when the function returns early.
  StepsRead& found = steps != nullptr ? *steps : scartati;
  found = {};
  std::vector<CurveRecord> out;
  const size_t n = g.read_values();
  // A wrong count is reported but does not stop the recovery: the points that are there still give
  // their curves.
  if (static_cast<int64_t>(n) != lunghezza_estesa + 1) {
    r.file(BinaryFile::tracciato,
           trf("the geometry holds {1} x and {2} y values, but the route length gives {3} points",
               n, n, lunghezza_estesa + 1));
  }
  if (n < 2) return out;
  // A result of 0 or 1 is the index of the bad starting point; without a good start no curves are
  // recovered.
  if (g.partenza_errata() < 2) {
    r.point(static_cast<int64_t>(g.partenza_errata()),
            tr("the track does not start with the integer points (0, 0) and (0, 1)"));
    return out;
  }
  const std::array<Svolta, 12>& turni = svolte();
  for (const GeometrySteps::StepEntry& v : g.entries()) {
    switch (v.evento) {
      case GeometrySteps::Evento::not_real:
        r.point(static_cast<int64_t>(v.a), tr("the point is not a pair of doubles"));
        continue;
      case GeometrySteps::Evento::without_step:
        r.point(static_cast<int64_t>(v.a),
                tr("the step to this point is neither straight nor the turn of any of the six "
                   "curve classes"));
        continue;
      case GeometrySteps::Evento::corsa:
        break;
    }
    const size_t fine = v.b;
    const bool curve_run = v.svolta >= 0;
    // Points 0 and 1 are the fixed start, so a stretch begins at point 2 at the earliest, and a
    // run that ends before that adds none.
    const auto da = static_cast<int32_t>(std::max<size_t>(v.a, 2));
    if (static_cast<int32_t>(fine + 1) > da) {
      found.stretches.push_back({da, static_cast<int32_t>(fine + 1), curve_run,
                                 curve_run ? turni[static_cast<size_t>(v.svolta)].k : 0.0});
    }
    if (!curve_run) continue;
    const Svolta& c = turni[static_cast<size_t>(v.svolta)];
    // The first turned point lies one past the start: a run over points 2001 to 2100 gives start
    // 2000 and length 100.
    const int64_t s = static_cast<int64_t>(v.a) - 1;
    out.push_back({c.side, c.kind_class, static_cast<int32_t>(s),
                   static_cast<int32_t>(static_cast<int64_t>(fine) - s)});
    // With 320 cells the limit is 16000, so a start at 15900 m passes and one at 15901 m is
    // reported. The record is kept either way.
    if (s + 100 > 50 * numero_celle) {
      r.point(s + 1,
              trf("a curve starts at {1} m, too near the end of the route cells for a record", s));
    } else if (static_cast<int64_t>(fine) > kMaxTrackPoint) {
      r.point(
          static_cast<int64_t>(fine),
          trf("a curve turns beyond point {1}, the last that a curve may reach", kMaxTrackPoint));
    }
  }
  // The straight steps run up to point L - 2: the last two points stay empty.
  const size_t pieni = g.pieni();
  found.pieni = static_cast<int64_t>(pieni);
  found.completi = g.completi();
  // For an extended length of 17000 this is 16999 filled points, 0 to 16998. Taking the smaller of
  // it and n below keeps a file that is merely too short from being reported as empty too.
  const size_t expected_values = static_cast<size_t>(std::max<int64_t>(lunghezza_estesa - 1, 2));
  if (pieni < std::min(expected_values, n)) {
    r.point(static_cast<int64_t>(pieni), tr("the geometry is empty from this point on, before the "
                                            "end of the route"));
  } else if (pieni > expected_values && g.ultima_svolta() < 0 && !g.fault()) {
    // Reached only without a fault, so a bad point in the empty end is not told a second time as a
    // straight step.
    r.point(static_cast<int64_t>(expected_values),
            tr("a straight step reaches one of the last two points, "
               "which stay empty"));
  }
  // 0 can stand for none, since point 0 has no empty end before it.
  if (g.full_after_end() != 0) {
    r.point(static_cast<int64_t>(g.full_after_end()),
            tr("a point follows the empty end of the geometry"));
  }
  return out;
}

std::vector<CurveRecord> recover_curves(GeometryStream& g, int64_t lunghezza_estesa,
                                        int64_t numero_celle, Report& r, StepsRead* steps) {
  GeometrySteps found;
  g.rewind();
  TrackValue x;
  TrackValue y;
  while (g.next(x, y)) found.point(x, y);
  found.fine();
  // Rewound again so that the caller gets the stream back at its first point.
  g.rewind();
  return recover_curves(found, lunghezza_estesa, numero_celle, r, steps);
}

GeometryWithSteps read_geometry_with_steps(std::shared_ptr<ByteSource> source) {
  auto steps = std::make_shared<GeometrySteps>();
  std::optional<GeometryStream> read_back = GeometryStream::read_in_step(
      *source, [&](const TrackValue& x, const TrackValue& y) { steps->point(x, y); });
  // The steps gathered so far may stop midway, so they are dropped; a null `steps` tells the
  // caller to walk the stream instead.
  if (!read_back) {
    // Refused here as always; a file that the usual check lets through has its steps found
    // from the stream.
    StreamedGeometry g = read_geometry(std::move(source));
    return {std::move(g), nullptr};
  }
  steps->fine();
  auto stream = std::make_shared<GeometryStream>(std::move(*read_back));
  return {{std::move(source), std::move(stream)}, std::move(steps)};
}

GeometryWithSteps read_geometry_with_steps(std::string bytes) {
  return read_geometry_with_steps(std::make_shared<HeldBytesSource>(std::move(bytes)));
}

}  // namespace compila
