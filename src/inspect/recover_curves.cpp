#include "inspect/recover_curves.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string>

#include "base/messages.h"
#include "compiler/geometry.h"

namespace compila {

namespace {

struct Classe {
  char lato;
  int classe;
  double k;
};

// The twelve turns, in the order they are tried: the gentler class first, right before left.
std::array<Classe, 12> classi() {
  std::array<Classe, 12> out{};
  size_t i = 0;
  for (int c = 1; c <= 6; ++c) {
    for (char lato : {'d', 's'}) {
      const std::string parola = std::string("curva") + lato + std::to_string(c);
      out[i++] = {lato, c, *curvature(parola)};
    }
  }
  return out;
}

bool stessi_bit(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

double numero(const TrackValue& v) {
  return v.tipo == ValueType::integer ? static_cast<double>(v.integer) : v.real;
}

// The two points before the one being read, as numbers.
struct Precedenti {
  double x1 = 0.0;  // point i - 1
  double y1 = 0.0;
  double x2 = 0.0;  // point i - 2
  double y2 = 0.0;
  void avanza(const TrackValue& x, const TrackValue& y) {
    x2 = x1;
    y2 = y1;
    x1 = numero(x);
    y1 = numero(y);
  }
};

// The step that makes point (x, y) from the two before it: -1 straight, otherwise the index
// of the turn; nothing when no step gives its bits.
std::optional<int> passo(const Precedenti& p, double x, double y,
                         const std::array<Classe, 12>& turni) {
  const double dx = p.x1 - p.x2;
  const double dy = p.y1 - p.y2;
  if (stessi_bit(x, p.x1 + dx) && stessi_bit(y, p.y1 + dy)) return -1;
  for (size_t c = 0; c < turni.size(); ++c) {
    // The same operations, in the same order, as the compiler's turning step.
    const double kdy = turni[c].k * dy;
    const double kdx = turni[c].k * dx;
    if (stessi_bit(x, p.x1 + (dx + kdy)) && stessi_bit(y, p.y1 + (dy - kdx))) {
      return static_cast<int>(c);
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<RecordCurva> recupera_curve(GeometryStream& g, int64_t lunghezza_estesa,
                                        int64_t numero_celle, Resoconto& r, PassiLetti* passi) {
  PassiLetti scartati;
  PassiLetti& trovati = passi != nullptr ? *passi : scartati;
  trovati = {};
  std::vector<RecordCurva> out;
  const size_t n = g.points();
  if (static_cast<int64_t>(n) != lunghezza_estesa + 1) {
    r.file(FileBinario::tracciato,
           trf("the geometry holds {1} x and {2} y values, but the route length gives {3} points",
               n, n, lunghezza_estesa + 1));
  }
  if (n < 2) return out;
  g.rewind();
  TrackValue x;
  TrackValue y;
  Precedenti prima;
  for (size_t i = 0; i < 2; ++i) {
    g.next(x, y);
    if (x.tipo != ValueType::integer || y.tipo != ValueType::integer || x.integer != 0 ||
        y.integer != static_cast<int16_t>(i)) {
      r.punto(static_cast<int64_t>(i), tr("the track does not start with the integer points (0, 0) "
                                          "and (0, 1)"));
      return out;
    }
    prima.avanza(x, y);
  }
  const std::array<Classe, 12> turni = classi();
  int corrente = -1;  // the turn of the run being walked, -1 when straight
  size_t inizio_corsa = 0;
  bool guasto = false;  // inside a run of steps that no class makes
  bool completi = true;
  const auto chiudi = [&](size_t fine) {
    const auto da = static_cast<int32_t>(std::max<size_t>(inizio_corsa, 2));
    if (static_cast<int32_t>(fine + 1) > da) {
      trovati.tratti.push_back({da, static_cast<int32_t>(fine + 1), corrente >= 0,
                                corrente >= 0 ? turni[static_cast<size_t>(corrente)].k : 0.0});
    }
    if (corrente < 0) return;
    const Classe& c = turni[static_cast<size_t>(corrente)];
    const int64_t s = static_cast<int64_t>(inizio_corsa) - 1;
    out.push_back({c.lato, c.classe, static_cast<int32_t>(s),
                   static_cast<int32_t>(static_cast<int64_t>(fine) - s)});
    if (s + 100 > 50 * numero_celle) {
      r.punto(s + 1,
              trf("a curve starts at {1} m, too near the end of the route cells for a record", s));
    } else if (static_cast<int64_t>(fine) > kMaxTrackPoint) {
      r.punto(
          static_cast<int64_t>(fine),
          trf("a curve turns beyond point {1}, the last that a curve may reach", kMaxTrackPoint));
    }
  };
  size_t i = 2;
  for (; i < n; ++i) {
    g.next(x, y);
    if (x.tipo == ValueType::empty && y.tipo == ValueType::empty) break;
    int questo = -1;
    if (x.tipo != ValueType::real || y.tipo != ValueType::real) {
      if (!guasto) r.punto(static_cast<int64_t>(i), tr("the point is not a pair of doubles"));
      guasto = true;
      completi = false;
    } else if (const std::optional<int> p = passo(prima, x.real, y.real, turni)) {
      guasto = false;
      questo = *p;
    } else {
      if (!guasto) {
        r.punto(static_cast<int64_t>(i),
                tr("the step to this point is neither straight nor the turn of any of the six "
                   "curve classes"));
      }
      guasto = true;
      completi = false;
    }
    if (questo != corrente) {
      chiudi(i - 1);
      corrente = questo;
      inizio_corsa = i;
    }
    prima.avanza(x, y);
  }
  chiudi(i - 1);
  // The straight steps run up to point L - 2: the last two points stay empty.
  const size_t pieni = i;
  trovati.pieni = static_cast<int64_t>(pieni);
  trovati.completi = completi;
  const size_t attesi = static_cast<size_t>(std::max<int64_t>(lunghezza_estesa - 1, 2));
  if (pieni < std::min(attesi, n)) {
    r.punto(static_cast<int64_t>(pieni), tr("the geometry is empty from this point on, before the "
                                            "end of the route"));
  } else if (pieni > attesi && corrente < 0 && !guasto) {
    r.punto(static_cast<int64_t>(attesi), tr("a straight step reaches one of the last two points, "
                                             "which stay empty"));
  }
  // Point `pieni`, when there is one, was read above and is empty.
  for (i = pieni + 1; i < n; ++i) {
    g.next(x, y);
    if (x.tipo != ValueType::empty || y.tipo != ValueType::empty) {
      r.punto(static_cast<int64_t>(i), tr("a point follows the empty end of the geometry"));
      break;
    }
  }
  return out;
}

}  // namespace compila
