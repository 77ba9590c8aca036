#include "inspect/recover_curves.h"

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "compiler/geometry.h"

namespace compila {

std::vector<RecordCurva> recupera_curve(const PassiGeometria& g, int64_t lunghezza_estesa,
                                        int64_t numero_celle, Resoconto& r, PassiLetti* passi) {
  PassiLetti scartati;
  PassiLetti& trovati = passi != nullptr ? *passi : scartati;
  trovati = {};
  std::vector<RecordCurva> out;
  const size_t n = g.letti();
  if (static_cast<int64_t>(n) != lunghezza_estesa + 1) {
    r.file(FileBinario::tracciato,
           trf("the geometry holds {1} x and {2} y values, but the route length gives {3} points",
               n, n, lunghezza_estesa + 1));
  }
  if (n < 2) return out;
  if (g.partenza_errata() < 2) {
    r.punto(static_cast<int64_t>(g.partenza_errata()),
            tr("the track does not start with the integer points (0, 0) and (0, 1)"));
    return out;
  }
  const std::array<Svolta, 12>& turni = svolte();
  for (const PassiGeometria::Voce& v : g.voci()) {
    switch (v.evento) {
      case PassiGeometria::Evento::non_reale:
        r.punto(static_cast<int64_t>(v.a), tr("the point is not a pair of doubles"));
        continue;
      case PassiGeometria::Evento::senza_passo:
        r.punto(static_cast<int64_t>(v.a),
                tr("the step to this point is neither straight nor the turn of any of the six "
                   "curve classes"));
        continue;
      case PassiGeometria::Evento::corsa:
        break;
    }
    const size_t fine = v.b;
    const bool curva = v.svolta >= 0;
    const auto da = static_cast<int32_t>(std::max<size_t>(v.a, 2));
    if (static_cast<int32_t>(fine + 1) > da) {
      trovati.tratti.push_back({da, static_cast<int32_t>(fine + 1), curva,
                                curva ? turni[static_cast<size_t>(v.svolta)].k : 0.0});
    }
    if (!curva) continue;
    const Svolta& c = turni[static_cast<size_t>(v.svolta)];
    const int64_t s = static_cast<int64_t>(v.a) - 1;
    out.push_back({c.lato, c.classe, static_cast<int32_t>(s),
                   static_cast<int32_t>(static_cast<int64_t>(fine) - s)});
    if (s + 100 > 50 * numero_celle) {
      r.punto(s + 1,
              trf("a curve starts at {1} m, too near the end of the route cells for a record", s));
    } else if (static_cast<int64_t>(fine) > kMaxPuntoTracciato) {
      r.punto(static_cast<int64_t>(fine),
              trf("a curve turns beyond point {1}, the last that a curve may reach",
                  kMaxPuntoTracciato));
    }
  }
  // The straight steps run up to point L - 2: the last two points stay empty.
  const size_t pieni = g.pieni();
  trovati.pieni = static_cast<int64_t>(pieni);
  trovati.completi = g.completi();
  const size_t attesi = static_cast<size_t>(std::max<int64_t>(lunghezza_estesa - 1, 2));
  if (pieni < std::min(attesi, n)) {
    r.punto(static_cast<int64_t>(pieni), tr("the geometry is empty from this point on, before the "
                                            "end of the route"));
  } else if (pieni > attesi && g.ultima_svolta() < 0 && !g.guasto()) {
    r.punto(static_cast<int64_t>(attesi), tr("a straight step reaches one of the last two points, "
                                             "which stay empty"));
  }
  if (g.pieno_dopo_fine() != 0) {
    r.punto(static_cast<int64_t>(g.pieno_dopo_fine()),
            tr("a point follows the empty end of the geometry"));
  }
  return out;
}

std::vector<RecordCurva> recupera_curve(GeometryStream& g, int64_t lunghezza_estesa,
                                        int64_t numero_celle, Resoconto& r, PassiLetti* passi) {
  PassiGeometria trovati;
  g.rewind();
  ValoreTracciato x;
  ValoreTracciato y;
  while (g.next(x, y)) trovati.punto(x, y);
  trovati.fine();
  g.rewind();
  return recupera_curve(trovati, lunghezza_estesa, numero_celle, r, passi);
}

GeometriaConPassi leggi_geometria_con_passi(std::shared_ptr<ByteSource> source) {
  auto passi = std::make_shared<PassiGeometria>();
  std::optional<GeometryStream> letto = GeometryStream::read_in_step(
      *source, [&](const ValoreTracciato& x, const ValoreTracciato& y) { passi->punto(x, y); });
  if (!letto) {
    // Refused here as always; a file that the usual check lets through has its steps found
    // from the stream.
    StreamedGeometry g = read_geometry(std::move(source));
    return {std::move(g), nullptr};
  }
  passi->fine();
  auto stream = std::make_shared<GeometryStream>(std::move(*letto));
  return {{std::move(source), std::move(stream)}, std::move(passi)};
}

GeometriaConPassi leggi_geometria_con_passi(std::string bytes) {
  return leggi_geometria_con_passi(std::make_shared<HeldBytesSource>(std::move(bytes)));
}

}  // namespace compila
