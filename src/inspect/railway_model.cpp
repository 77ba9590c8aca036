#include "inspect/railway_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "inspect/svg_writer.h"

namespace compila {

namespace {

// The time over a stretch limited to 0 km/h: a run across it never ends, and no division by zero
// occurs.
constexpr double kInfinite = std::numeric_limits<double>::infinity();

constexpr std::array kConstants{
    RailwayConstant{N_("acceleration"), railway::kAcceleration, "m/s\u00b2",
                    N_("on the level, from stand up to the limit")},
    RailwayConstant{N_("gravity"), railway::kGravity, "m/s\u00b2",
                    N_("a gradient of i per mille takes g * i / 1000 off the acceleration (adds it "
                       "on a descent)")},
    RailwayConstant{
        N_("least acceleration"), railway::kLeastAcceleration, "m/s\u00b2",
        N_("kept on climbs steeper than about 46 per mille, so that a run always ends")},
    RailwayConstant{N_("braking"), railway::kBraking, "m/s\u00b2",
                    N_("service braking, whatever the gradient")},
    RailwayConstant{N_("cant"), railway::kCant, "mm", N_("the largest cant h of a curve")},
    RailwayConstant{N_("cant deficiency"), railway::kCantDeficiency, "mm",
                    N_("the largest cant deficiency I of a curve")},
    RailwayConstant{N_("curve factor"), railway::kCurveFactor, "",
                    N_("V = sqrt(R * (h + I) / 11.8) km/h, R the radius in metres")},
};

// Route data is in km/h, the motion formulas in m/s: 100 km/h is 27.78 m/s.
double ms(double kmh) {
  return kmh / 3.6;
}

// Extends the last run of `out` over [inizio, fine) when it has the value `v`, or starts one.
void extend(std::vector<RailwayRun>& out, int32_t inizio, int32_t fine, int32_t v) {
  if (!out.empty() && out.back().value == v) {
    out.back().fine = fine;
  } else {
    out.push_back({inizio, fine, v});
  }
}

// Runs of equal speed limit and of equal gradient over the profile cells 0 to `celle` - 1,
// cell k covering the metres from 50·k, clipped to the route length: one pass over the cells
// for both.
void read_runs(const RouteTables& t, int32_t cells, int32_t length, RailwayRoute& r) {
  for (int32_t k = 0; k < cells; ++k) {
    const CellaPercorso& c = t.percorso[static_cast<size_t>(k)];
    const int32_t inizio = k * kCellMetres;
    const int32_t fine = std::min(inizio + kCellMetres, length);
    extend(r.limits, inizio, fine, kmh_of(c.velocita));
    extend(r.gradients, inizio, fine, gradient_of(c.pendenza));
  }
}

// One step is one metre long, so a turn of k radians per step has radius 1 / |k|: 0.002 gives 500
// m. Callers rule out k = 0.
int32_t radius_of(double k) {
  return static_cast<int32_t>(std::lround(1.0 / std::abs(k)));
}

// Curves from points read in order up to `last`, exclusive: each run of equal turning steps,
// a step turning by k radians when (dx + k·dy, dy - k·dx) follows (dx, dy). next(p) gives the
// following point, false past the end.
template <typename Next>
void curves_from_points(size_t last, RailwayRoute& r, Next&& next) {
  static constexpr std::array kTurns{0.0001, 0.0002, 0.0004, 0.001, 0.002, 0.003};
  double current = 0.0;
  int32_t inizio = 0;
  const auto close = [&](int32_t m) {
    // The step that computes point i turns the track from metre i - 1 on.
    if (current != 0.0) r.curves.push_back({inizio - 1, m - 1, radius_of(current)});
  };
  TrackPoint before, prev, p;
  if (last > 2 && next(before) && next(prev)) {
    for (size_t i = 2; i < last && next(p); ++i) {
      if (p.tipo == ValueType::empty || prev.tipo == ValueType::empty) break;
      const double ux = prev.x - before.x, uy = prev.y - before.y;
      const double wx = p.x - prev.x, wy = p.y - prev.y;
      const double len = ux * ux + uy * uy;
      const double k = len > 0.0 ? -(ux * wy - uy * wx) / len : 0.0;
      double turn = 0.0;
      for (const double c : kTurns) {
        if (std::abs(std::abs(k) - c) < c * 0.25) turn = k < 0 ? -c : c;
      }
      if (turn != current) {
        close(static_cast<int32_t>(i));
        current = turn;
        inizio = static_cast<int32_t>(i);
      }
      before = prev;
      prev = p;
    }
  }
  close(static_cast<int32_t>(last));
}

void read_curves(const RouteTables& t, const TrackPoints* geometry, RailwayRoute& r) {
  if (t.track_plan.created) {
    for (const TrackStretch& tr : t.track_plan.stretches) {
      if (!tr.curve_run || tr.k == 0.0 || tr.inizio >= r.length) continue;
      // The step that computes point i turns the track from metre i - 1 on.
      r.curves.push_back({tr.inizio - 1, std::min(tr.fine - 1, r.length), radius_of(tr.k)});
    }
  } else if (geometry != nullptr) {
    // A track holds no empty point.
    const size_t last = std::min(geometry->size(), static_cast<size_t>(r.length) + 1);
    std::vector<PlotPoint> block(4096);
    size_t at = 0;
    curves_from_points(last, r, [&](TrackPoint& p) {
      if (at >= last) return false;
      if (at % block.size() == 0) {
        geometry->read(at, std::span<PlotPoint>(block.data(), std::min(block.size(), last - at)));
      }
      const PlotPoint& q = block[at % block.size()];
      p = {q.x, q.y, ValueType::real};
      ++at;
      return true;
    });
  }
}

// The objects of the cells, and the captions and stops that the stations need, in one pass.
void read_cells(const RouteTables& t, RailwayRoute& r, std::set<int>& didascalie,
                std::vector<std::pair<int, int32_t>>& stop_cells) {
  const int64_t last = static_cast<int64_t>(t.percorso.size()) - 1;
  for (int64_t c = 1; c <= last; ++c) {
    const CellaPercorso& cell = t.percorso[static_cast<size_t>(c)];
    const int32_t p = cell_position(c);
    if (cell.tipo == cell_kind::cartello) didascalie.insert(cell.valore_1);
    if (cell.tipo == cell_kind::stop) stop_cells.emplace_back(cell.valore_1, p);
    if (p > r.length) continue;
    switch (cell.tipo) {
      case cell_kind::segnale:
        r.signals.push_back(p);
        break;
      case cell_kind::indicatore_v_max:
        r.boards.push_back({p, {cell.valore_1, cell.valore_2, cell.valore_3}, cell.valore_4 / 10});
        break;
      case cell_kind::slowdown_start: {
        // The warning board stands 1200 m before the start, in cell c - 24.
        const int64_t w = c - 1200 / kCellMetres;
        const bool board =
            w >= 1 && t.percorso[static_cast<size_t>(w)].tipo == cell_kind::slowdown_warning;
        int32_t fine = p + kCellMetres;  // a start that is its own end
        for (int64_t e = c + 1; e <= last; ++e) {
          const uint8_t tipo = t.percorso[static_cast<size_t>(e)].tipo;
          if (tipo == cell_kind::slowdown_end) {
            fine = cell_position(e);
            break;
          }
          if (tipo == cell_kind::slowdown_start) break;
        }
        r.slowdowns.push_back(
            {p, std::min(fine, r.length), cell.valore_1, board ? cell_position(w) : -1});
        break;
      }
      default:
        break;
    }
  }
}

void read_stations(const RouteTables& t, RailwayRoute& r, const std::set<int>& didascalie,
                   const std::vector<std::pair<int, int32_t>>& stop_cells) {
  for (int e = 1; e < entry_role::first_didascalia; ++e) {
    const VoceTabella& v = t.tabella[static_cast<size_t>(e)];
    if (v.nome.empty() && v.posizione == 0 && v.tipo == 0) break;
    if (didascalie.count(e) != 0) break;
    r.stations.push_back({e, utf8_from_1252(v.nome), v.posizione, v.inizio, v.fine, -1, v.orario});
  }
  for (const auto& [entry, p] : stop_cells) {
    for (RailwayStation& s : r.stations) {
      if (s.entry == entry) s.stop = p;
    }
  }
}

}  // namespace

std::span<const RailwayConstant> railway_constants() {
  return kConstants;
}

// For R = 500 m, with h + I = 160 + 153: sqrt(500 * 313 / 11.8) = 115.2 km/h.
double curve_bound_kmh(double radius) {
  return std::sqrt(radius * (railway::kCant + railway::kCantDeficiency) / railway::kCurveFactor);
}

// From v² = 2·a·s: 100 km/h to a stand at 0.6 m/s² takes 27.78² / 1.2 = 643.0 m. A target no lower
// than the present speed needs no braking.
double braking_metres(double from_kmh, double to_kmh) {
  if (to_kmh >= from_kmh) return 0.0;
  const double a = ms(from_kmh), b = ms(to_kmh);
  return (a * a - b * b) / (2.0 * railway::kBraking);
}

RailwayRoute railway_route(const RouteTables& t, const TrackPoints* geometry) {
  RailwayRoute r;
  const int32_t length = t.tabella[entry_role::treno].fine;
  // A route longer than the format allows (a damaged table) gives nothing to run on.
  if (length <= 0 || length > 1000000 || !t.route_created) return r;
  const int32_t cells = (length + kCellMetres - 1) / kCellMetres;
  if (t.percorso.size() < static_cast<size_t>(cells)) {
    return r;  // nothing to run on
  }
  r.length = length;
  read_runs(t, cells, length, r);
  std::set<int> didascalie;
  std::vector<std::pair<int, int32_t>> stop_cells;  // the stop cells: entry and position
  read_cells(t, r, didascalie, stop_cells);
  read_stations(t, r, didascalie, stop_cells);
  read_curves(t, geometry, r);
  const VoceTabella& treno = t.tabella[entry_role::ripetizione];
  r.clock = (treno.numero_c * 60 + treno.numero_d) * 60 + treno.numero_e;
  r.references = km_references(t.tabella);
  return r;
}

int32_t limit_at(const RailwayRoute& r, int32_t p) {
  int32_t v = 0;
  for (const RailwayRun& run : r.limits) {
    if (p >= run.inizio && p < run.fine) v = run.value;
  }
  if (!r.limits.empty() && p >= r.limits.back().fine) v = r.limits.back().value;
  for (const RailwaySlowdown& s : r.slowdowns) {
    if (p >= s.inizio && p < s.fine) v = std::min(v, s.speed);
  }
  return v;
}

std::vector<double> timed_stops(const RailwayRoute& r) {
  std::vector<double> out;
  for (const RailwayStation& s : r.stations) {
    if (s.timed() && s.stop >= 0) out.push_back(s.stop);
  }
  std::sort(out.begin(), out.end());
  return out;
}

FastestRun fastest_run(const RailwayRoute& r) {
  std::vector<double> stops = timed_stops(r);
  if (stops.size() < 2) return fastest_run(r, 0.0, r.length, stops);
  return fastest_run(r, stops.front(), stops.back(), stops);
}

namespace {

struct Segment {
  double inizio = 0.0;
  double fine = 0.0;
  double limit = 0.0;  // (m/s)²
  double a = 0.0;      // acceleration, m/s²
};

// The stretches of equal limit and gradient between `inizio` and `fine`, cut at every stop.
std::vector<Segment> segments(const RailwayRoute& r, double inizio, double fine,
                              const std::vector<double>& stops) {
  std::vector<double> cuts = {inizio, fine};
  for (const RailwayRun& run : r.limits) cuts.push_back(run.inizio);
  for (const RailwayRun& run : r.gradients) cuts.push_back(run.inizio);
  for (const RailwaySlowdown& s : r.slowdowns) {
    cuts.push_back(s.inizio);
    cuts.push_back(s.fine);
  }
  for (const double s : stops) cuts.push_back(s);
  std::erase_if(cuts, [&](double c) { return c < inizio || c > fine; });
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<Segment> out;
  size_t g = 0, l = 0;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i], b = cuts[i + 1];
    // The runs are in route order, so one pass over them finds each segment's limit.
    while (l + 1 < r.limits.size() && r.limits[l].fine <= a) ++l;
    double kmh = r.limits.empty() ? 0.0 : r.limits[l].value;
    for (const RailwaySlowdown& s : r.slowdowns) {
      if (a >= s.inizio && a < s.fine) kmh = std::min<double>(kmh, s.speed);
    }
    const double v = ms(kmh);
    while (g + 1 < r.gradients.size() && r.gradients[g].fine <= a) ++g;
    const double gradient = r.gradients.empty() ? 0.0 : r.gradients[g].value;
    const double acc = std::max(railway::kLeastAcceleration,
                                railway::kAcceleration - railway::kGravity * gradient / 1000.0);
    out.push_back({a, b, v * v, acc});
  }
  return out;
}

// `k` is the signed acceleration: 0 to 27.78 m/s at 0.5 m/s² takes 55.56 s. Near zero the speed is
// constant and distance over speed is used instead.
double piece_seconds(double ds, double v0, double v1, double k) {
  if (ds <= 0.0) return 0.0;
  if (std::abs(k) < 1e-12) return v0 > 0.0 ? ds / v0 : kInfinite;
  return (v1 - v0) / k;
}

// Merging keeps the first speed and takes the new last one. A merged piece may span several
// accelerations, so its speed squared need not be linear in distance.
void add_piece(std::vector<SpeedPiece>& pieces, const SpeedPiece& p, bool merge) {
  if (p.fine - p.inizio <= 1e-9) return;
  if (merge && !pieces.empty() && pieces.back().phase == p.phase) {
    SpeedPiece& last = pieces.back();
    last.fine = p.fine;
    last.v_fine = p.v_fine;
    last.seconds += p.seconds;
    return;
  }
  pieces.push_back(p);
}

}  // namespace

FastestRun fastest_run(const RailwayRoute& r, double inizio, double fine,
                       const std::vector<double>& stops) {
  FastestRun run;
  run.inizio = inizio;
  run.fine = fine;
  if (!(fine > inizio)) return run;
  const std::vector<Segment> seg = segments(r, inizio, fine, stops);
  const size_t n = seg.size();
  // The cap at each cut: the lower limit of the two sides, 0 at a stop and at both ends.
  std::vector<double> cap(n + 1);
  for (size_t i = 0; i <= n; ++i) {
    const double left = i > 0 ? seg[i - 1].limit : 0.0;
    const double right = i < n ? seg[i].limit : 0.0;
    cap[i] = std::min(left, right);
  }
  for (const double s : stops) {
    // segments() made every stop within the span a cut, so the search lands on it exactly; a stop
    // at the far end gives index n, the last cap.
    const auto at = std::lower_bound(seg.begin(), seg.end(), s,
                                     [](const Segment& g, double m) { return g.inizio < m; });
    cap[static_cast<size_t>(at - seg.begin())] = 0.0;
  }
  // Speeds squared at the cuts: the forward pass accelerates, the backward pass brakes.
  std::vector<double> f(n + 1), b(n + 1);
  f[0] = 0.0;
  for (size_t i = 0; i < n; ++i) {
    // v² = v0² + 2·a·s, held to the limits: from a stand at 0.5 m/s², 100 km/h (771.6 m²/s²) is
    // reached after 771.6 m.
    f[i + 1] =
        std::min({cap[i + 1], seg[i].limit, f[i] + 2.0 * seg[i].a * (seg[i].fine - seg[i].inizio)});
  }
  b[n] = 0.0;
  for (size_t i = n; i-- > 0;) {
    b[i] = std::min(
        {cap[i], seg[i].limit, b[i + 1] + 2.0 * railway::kBraking * (seg[i].fine - seg[i].inizio)});
  }
  // Inside a segment the speed squared is the least of the limit, the rising line from its
  // start and the falling line to its end: at most three pieces.
  for (size_t i = 0; i < n; ++i) {
    const Segment& g = seg[i];
    const double len = g.fine - g.inizio;
    const double acc = g.a, brk = railway::kBraking;
    const auto rise = [&](double s) { return f[i] + 2.0 * acc * s; };
    const auto fall = [&](double s) { return b[i + 1] + 2.0 * brk * (len - s); };
    // Where the rising line meets the limit, the limit meets the falling line, and the two lines
    // cross. Over 8000 m at 100 km/h, level and from stand to stand: 771.6, 7357.0 and 4363.6 m;
    // the last lies within the cruise and splits it in two.
    std::vector<double> at = {0.0, len, (g.limit - f[i]) / (2.0 * acc),
                              len - (g.limit - b[i + 1]) / (2.0 * brk),
                              (b[i + 1] + 2.0 * brk * len - f[i]) / (2.0 * (acc + brk))};
    // A crossing outside the segment plays no part; the negated test drops NaN as well.
    std::erase_if(at, [&](double s) { return !(s >= 0.0 && s <= len); });
    std::sort(at.begin(), at.end());
    for (size_t k = 0; k + 1 < at.size(); ++k) {
      const double s0 = at[k], s1 = at[k + 1];
      if (s1 - s0 <= 1e-9) continue;
      // No two lines cross between neighbouring points, so the lowest one at the middle is the
      // lowest over the whole piece.
      const double mid = (s0 + s1) / 2.0;
      const double lr = rise(mid), lf = fall(mid);
      Phase phase = Phase::cruise;
      double slope = 0.0;
      if (lr < g.limit && lr <= lf) {
        phase = Phase::accelerate;
        slope = acc;
      } else if (lf < g.limit && lf < lr) {
        phase = Phase::brake;
        slope = -brk;
      }
      const auto v2 = [&](double s) {
        return phase == Phase::accelerate ? rise(s) : phase == Phase::brake ? fall(s) : g.limit;
      };
      // Rounding can leave a tiny negative square at a stand, and its root would be NaN.
      const double v0 = std::sqrt(std::max(0.0, v2(s0)));
      const double v1 = std::sqrt(std::max(0.0, v2(s1)));
      // Not merged, so each piece keeps a single acceleration, as speed_at() and seconds_to()
      // require.
      add_piece(
          run.pieces,
          {g.inizio + s0, g.inizio + s1, v0, v1, piece_seconds(s1 - s0, v0, v1, slope), phase},
          false);
    }
  }
  return run;
}

// Joins neighbours of one phase, such as an acceleration that continues over a change of gradient.
std::vector<SpeedPiece> FastestRun::phases() const {
  std::vector<SpeedPiece> out;
  for (const SpeedPiece& p : pieces) add_piece(out, p, true);
  return out;
}

double FastestRun::speed_at(double metre) const {
  for (const SpeedPiece& p : pieces) {
    if (metre < p.inizio || metre > p.fine) continue;
    const double len = p.fine - p.inizio;
    const double f = len > 0.0 ? (metre - p.inizio) / len : 0.0;
    // The speed squared is linear in distance within a piece.
    return std::sqrt(p.v_start * p.v_start + f * (p.v_fine * p.v_fine - p.v_start * p.v_start));
  }
  return 0.0;
}

double FastestRun::seconds_to(double metre) const {
  double total = 0.0;
  for (const SpeedPiece& p : pieces) {
    if (metre >= p.fine) {
      total += p.seconds;
      continue;
    }
    if (metre <= p.inizio) break;
    const double v = speed_at(metre);
    const double ds = metre - p.inizio;
    if (p.phase == Phase::cruise) {
      total += p.v_start > 0.0 ? ds / p.v_start : kInfinite;
    } else {
      const double k = (p.v_fine * p.v_fine - p.v_start * p.v_start) / (2.0 * (p.fine - p.inizio));
      total += piece_seconds(ds, p.v_start, v, k);
    }
    break;
  }
  return total;
}

}  // namespace compila
