/*
 * Collects from the route tables, and from a geometry file if there is one, everything the picture
 * needs. The route length is checked first because the cell count, the track and every clipping
 * step depend on it. The captions found while scanning the cells then decide where the station
 * list ends, and the gradient runs give the heights. The fastest run and its findings come last,
 * since they may need the track. Unusable input ends in a PlotError; two later helpers choose a
 * stretch and turn a typed place into a route metre.
 */
#include "inspect/route_plot_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>
#include <set>

#include "base/messages.h"
#include "compiler/geometry.h"
#include "inspect/railway_checks.h"
#include "inspect/svg_writer.h"
#include "scenario/binary_format.h"

namespace compila {

namespace {

// The upper bound also keeps metre and cell arithmetic well inside 32 bits: at 50 m a cell, the
// longest route has 20000 cells.
constexpr int32_t kLongestLength = 1000000;

// An entry counts as empty only when all the fields tested here are unset, so a named station at
// metre 0 is still a station.
bool empty_entry(const VoceTabella& v) {
  return v.tipo == 0 && v.inizio == 0 && v.fine == 0 && v.posizione == 0 && v.opzione_a == 0 &&
         v.nome.empty() && v.numero_a == 0 && v.numero_b == 0 && v.numero_c == 0 &&
         v.numero_d == 0 && v.numero_e == 0 && v.opzione_b == 0 && v.opzione_c == 0 &&
         v.opzione_d == 0 && v.opzione_e == 0 && v.orario == 0;
}

// Runs of equal values over the profile cells 0 to `celle` - 1, cell k covering the metres
// from 50·k, clipped to the route length. `valore` maps a cell to its value; `salta` leaves a
// value out (no run).
template <typename Value>
std::vector<PlotRun> runs(const RouteTables& t, int32_t cells, int32_t length, Value value,
                          bool salta_zero) {
  std::vector<PlotRun> out;
  for (int32_t k = 0; k < cells; ++k) {
    const int32_t v = value(t.percorso[static_cast<size_t>(k)]);
    const int32_t inizio = k * kCellMetres;
    // The last cell may be cut short: on a route of 1020 m, cell 20 covers 1000 to 1020.
    const int32_t fine = std::min(inizio + kCellMetres, length);
    // A run grows only if the cell touches it. When zeros are left out, equal values on both sides
    // of a zero cell must stay two runs: kind 3 in cells 5 and 7 gives 250 to 300 and 350 to 400.
    if (!out.empty() && out.back().value == v && out.back().fine == inizio) {
      out.back().fine = fine;
    } else if (!(salta_zero && v == 0)) {
      out.push_back({inizio, fine, v});
    }
  }
  return out;
}

PlotError without_track(int32_t length) {
  return PlotError(
      trf("the scenario holds no plan-view geometry up to the route length ({1} m)", length));
}

PlotError empty_point(int32_t m) {
  return PlotError(trf("the plan-view geometry has no point at route metre {1}", m));
}

PlotError unusable_point(int32_t m) {
  return PlotError(trf("the plan-view geometry holds an unusable point at route metre {1}", m));
}

// The finite test is needed besides the bounds, because a comparison with NaN is false and would
// let it through.
bool inservibile(double x, double y) {
  return !std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e9 || std::abs(y) > 1e9;
}

// A compiled geometry is a plan, whose points are computed in stretches whenever they are
// read; one read back from a file is read in stretches from its bytes.
void allarga(PlotBox& box, const PlotPoint& p) {
  box.min_x = std::min(box.min_x, p.x);
  box.min_y = std::min(box.min_y, p.y);
  box.max_x = std::max(box.max_x, p.x);
  box.max_y = std::max(box.max_y, p.y);
}

// Checks the points of a compiled plan up to the route length and builds their bounding box, using
// the ready-made stride boxes where it can. Problems are reported with the metre where they occur.
TrackPoints track_of_plan(const TrackPlan& plan, int32_t length, PlotBox& box) {
  if (!plan.created || plan.last_one < length) {
    throw without_track(length);
  }
  // Points 0 and 1 are the seed, then the computed points up to fine(), then empty ones.
  for (int32_t m = 0; m < 2 && m <= length; ++m) {
    // The seed points carry a type that can mark them empty, so they are checked here before the
    // coordinates are read through the track.
    const TrackPoint& p = plan.seed[static_cast<size_t>(m)];
    if (p.tipo == ValueType::empty) throw empty_point(m);
    if (inservibile(p.x, p.y)) throw unusable_point(m);
  }
  const TrackPoints track(std::make_shared<PlanTrack>(plan), static_cast<size_t>(length) + 1);
  // The points that the steps compute, up to the route length: a whole stride whose box holds
  // only drawable values needs no reading; any other is read point by point.
  const auto points = static_cast<size_t>(std::min(length, plan.fine() - 1)) + 1;
  // Points beyond the computed part are left out of the count and dealt with after the loop.
  const std::span<const StrideBox> strides = track.strides();
  bool first = true;
  for (size_t k = 0; k * kTrackStride < points; ++k) {
    const StrideBox& b = strides[k];
    const size_t fine = std::min((k + 1) * kTrackStride, points);
    // A last stride that the route length cuts has a box that may include points past the end,
    // which must neither widen the picture nor cause an error; it is therefore read point by
    // point.
    if (fine == (k + 1) * kTrackStride && b.finite && !inservibile(b.min_x, b.min_y) &&
        !inservibile(b.max_x, b.max_y)) {
      // The first box replaces the default one. Merging with the default zeros would pull the
      // origin into the picture of a track that lies far from it.
      if (first) box = {b.min_x, b.min_y, b.max_x, b.max_y};
      box = {std::min(box.min_x, b.min_x), std::min(box.min_y, b.min_y),
             std::max(box.max_x, b.max_x), std::max(box.max_y, b.max_y)};
      first = false;
      continue;
    }
    // The last index is included, hence fine - 1. A stride sent here because of its box gets the
    // exact metre of the bad point into the message.
    track.for_each(k * kTrackStride, fine - 1, [&](size_t m, const PlotPoint& p) {
      if (inservibile(p.x, p.y)) throw unusable_point(static_cast<int32_t>(m));
      if (first) box = {p.x, p.y, p.x, p.y};
      allarga(box, p);
      first = false;
    });
  }
  // Comes after the loop so that an unusable point at a smaller metre is reported first. If the
  // plan computes up to 1500 on a route of 2000 m, the message names metre 1500, the first without
  // a point.
  if (length >= std::max(plan.fine(), 2)) throw empty_point(std::max(plan.fine(), 2));
  return track;
}

// The file object already knows its first fault and its box, so no point is read here. Metres 0 to
// the route length need one point more than the length.
TrackPoints track_of_file(std::shared_ptr<const FileTrack> file, int32_t length, PlotBox& box) {
  if (file->points() <= static_cast<size_t>(length)) throw without_track(length);
  if (const std::optional<TrackFault>& f = file->fault()) {
    throw f->empty ? empty_point(f->m) : unusable_point(f->m);
  }
  box = {file->min_x(), file->min_y(), file->max_x(), file->max_y()};
  // The pointer is moved away here, so the box has to be read from the file before this.
  return {std::move(file), static_cast<size_t>(length) + 1};
}

// A geometry file takes precedence over a plan in the tables; with neither there is nothing to
// draw.
void collect_track(const RouteTables& t, std::shared_ptr<const FileTrack> file, RoutePlotData& d) {
  if (file) {
    d.track = track_of_file(std::move(file), d.length, d.box);
  } else if (t.track_plan.created) {
    d.track = track_of_plan(t.track_plan, d.length, d.box);
  } else {
    throw without_track(d.length);
  }
}

// Sorts the point objects of the cells into their lists and pairs slowdown starts with their ends.
// It also gathers the entries used as captions for collect_stations.
void raccogli_oggetti(const RouteTables& t, RoutePlotData& d, std::set<int>& didascalie) {
  const int64_t last = static_cast<int64_t>(t.percorso.size()) - 1;
  bool aperto = false;
  PlotRun rallentamento;
  // Cell 0 is skipped because an object's cell lies one after its metre: cell 11 stands for 500 m.
  for (int64_t c = 1; c <= last; ++c) {
    const CellaPercorso& cell = t.percorso[static_cast<size_t>(c)];
    const int32_t p = cell_position(c);
    const bool inside = p <= d.length;
    switch (cell.tipo) {
      case cell_kind::segnale:
        if (inside) d.signals.push_back({p, 0});
        break;
      case cell_kind::indicatore_v_max:
        if (inside) d.boards.push_back({p, cell.valore_1});
        break;
      case cell_kind::stop:
        if (inside) d.stops.push_back({p, cell.valore_1});
        break;
      case cell_kind::cartello:
        // Captions are kept even past the route length, since they serve to recognise entries and
        // are not drawn from here.
        didascalie.insert(cell.valore_1);
        break;
      case cell_kind::slowdown_start:
        // A start that meets another start had its end in its own cell.
        if (aperto) d.slowdowns.push_back(rallentamento);
        // The end is set one cell on for the case that no end cell follows: a start at 1500 m
        // gives 1500 to 1550 unless an end is met.
        rallentamento = {p, p + kCellMetres, cell.valore_1};
        aperto = true;
        break;
      case cell_kind::slowdown_end:
        // An end without an open start is ignored.
        if (aperto) {
          rallentamento.fine = p;
          d.slowdowns.push_back(rallentamento);
          aperto = false;
        }
        break;
      default:
        break;
    }
  }
  if (aperto) d.slowdowns.push_back(rallentamento);
  // Pairing runs over the margin too, so that a slowdown ending there is still closed by its own
  // end. Afterwards those starting past the route are dropped and the rest are cut at its length.
  std::erase_if(d.slowdowns, [&](const PlotRun& r) { return r.inizio > d.length; });
  for (PlotRun& r : d.slowdowns) r.fine = std::min(r.fine, d.length);
}

void collect_stations(const RouteTables& t, RoutePlotData& d, const std::set<int>& didascalie) {
  for (int e = 1; e < entry_role::first_didascalia; ++e) {
    const VoceTabella& v = t.tabella[static_cast<size_t>(e)];
    // The first empty entry or caption ends the list, whereas a station outside the route is
    // merely skipped and the scan goes on.
    if (empty_entry(v) || didascalie.count(e) != 0) break;
    if (v.posizione < 0 || v.posizione > d.length) continue;
    d.stations.push_back({e, utf8_from_1252(v.nome), v.posizione});
  }
}

// The fastest run as points: the ends of every piece and, where the speed changes, points
// about every 50 m between them, so that the curves of braking and accelerating show.
void raccogli_corsa(const RouteTables& t, bool dal_file, RoutePlotData& d) {
  const RailwayRoute route = railway_route(t, dal_file ? &d.track : nullptr);
  const FastestRun run = fastest_run(route);
  for (const SpeedPiece& p : run.pieces) {
    // Dividing rounds down: a braking piece of 320 m gets 6 steps of about 53 m, and a piece under
    // 100 m gets one.
    const int steps =
        p.phase == Phase::cruise ? 1 : std::max(1, static_cast<int>((p.fine - p.inizio) / 50.0));
    // Later pieces start at step 1, because their starting point is the end point already added
    // for the piece before.
    for (int i = d.fastest.empty() ? 0 : 1; i <= steps; ++i) {
      const double m = p.inizio + (p.fine - p.inizio) * i / steps;
      // At constant acceleration the square of the speed changes linearly with distance, so the
      // square is interpolated. From 0 to 20 m/s, halfway gives 200, that is about 14.1 m/s or
      // 50.9 km/h.
      const double v2 =
          p.v_start * p.v_start + (p.v_fine * p.v_fine - p.v_start * p.v_start) * i / steps;
      // Rounding may leave a tiny negative square near a standstill, which the square root could
      // not take. The factor turns m/s into km/h.
      d.fastest.push_back({m, std::sqrt(std::max(0.0, v2)) * 3.6});
    }
  }
  for (const RailwayFinding& f : railway_findings(route, run)) {
    d.findings.push_back({f.posizione, std::string(railway_check(f.code).name), f.message.text()});
  }
}

}  // namespace

// Changes the window alone; the collected lists stay whole. An empty stretch is refused as well.
void narrow_plot(RoutePlotData& d, PlotWindow w) {
  if (w.inizio < 0 || w.fine > d.length || w.inizio >= w.fine) {
    throw PlotError(trf("the stretch {1} to {2} m is not a part of the route, 0 to {3} m", w.inizio,
                        w.fine, d.length));
  }
  d.window = w;
}

int32_t place_on_route(const RoutePlotData& d, std::string_view text) {
  const std::string t(text);
  std::smatch m;
  if (std::regex_match(t, m, std::regex("(\\d{1,7})\\+(\\d{3})"))) {
    const int64_t prog = std::stoll(m[1]) * 1000 + std::stoll(m[2]);
    // The first metre whose progressive it is: the reference in force there gives it.
    int64_t best = -1;
    // Offset 0 stands for the part of the route where no reference is in force yet.
    std::vector<int64_t> offsets = {0};
    for (const KmReference& r : d.references) offsets.push_back(r.offset);
    for (int64_t offset : offsets) {
      const int64_t p = prog - offset;
      // Each offset gives a candidate that counts only if the reference in force there yields the
      // same progressive. With +91000 from 0 and -12000 from 12000 on 20000 m, "5+000" fails at
      // metre 5000, which reads 96000, and is found at 17000.
      if (p < 0 || p > d.length || kilometric_progressive(d.references, p) != prog) continue;
      if (best < 0 || p < best) best = p;
    }
    if (best < 0) throw PlotError(trf("the progressive {1} is not on the route", t));
    return static_cast<int32_t>(best);
  }
  if (std::regex_match(t, std::regex("\\d{1,7}(\\.\\d{1,3})?"))) {
    const size_t dot = t.find('.');
    // Works on the digits to avoid floating-point rounding: "20.5" becomes "205", then two zeros
    // make it 20500 metres.
    std::string metres =
        dot == std::string::npos ? t + "000" : t.substr(0, dot) + t.substr(dot + 1);
    if (dot != std::string::npos) metres.append(3 - (t.size() - dot - 1), '0');
    const int64_t p = std::stoll(metres);
    // Ten digits can exceed 32 bits, so the value is compared as 64-bit before it is narrowed.
    if (p > d.length) {
      throw PlotError(trf("km {1} is past the end of the route ({2} m)", t, d.length));
    }
    return static_cast<int32_t>(p);
  }
  throw PlotError(
      trf("'{1}' is neither kilometres of route (20, 20.5) nor a kilometric "
          "progressive (117+800)",
          t));
}

RoutePlotData collect_plot_data(const RouteTables& t) {
  return collect_plot_data(t, nullptr);
}

RoutePlotData collect_plot_data(const RouteTables& t, std::shared_ptr<const FileTrack> geometry) {
  RoutePlotData d;
  // Has to be noted before the pointer is moved into collect_track, after which it can no longer
  // tell.
  const bool dal_file = geometry != nullptr;
  d.nome_linea = utf8_from_1252(t.tabella[entry_role::linea].nome);
  d.nome_treno = utf8_from_1252(t.tabella[entry_role::ripetizione].nome);
  d.length = t.tabella[entry_role::treno].fine;
  if (d.length <= 0 || d.length > kLongestLength) {
    throw PlotError(trf("the route length ({1} m) is not a length from 1 to 1000000 m", d.length));
  }
  // Profile cells 0 to celle - 1 cover the route; objects sit in cells up to the one after.
  const int32_t cells = (d.length + kCellMetres - 1) / kCellMetres;
  // The cell count is rounded up, so 1020 m needs (1020 + 49) / 50 = 21 cells.
  if (!t.route_created || t.percorso.size() < static_cast<size_t>(cells)) {
    throw PlotError(trf("the route cells do not reach the route length ({1} m)", d.length));
  }
  collect_track(t, std::move(geometry), d);

  std::set<int> didascalie;
  // Must run before collect_stations, which reads the captions filled in here.
  raccogli_oggetti(t, d, didascalie);
  collect_stations(t, d, didascalie);
  d.references = km_references(t.tabella);

  // Zero values are kept for gradients and speeds, so their runs cover the route without gaps; for
  // montagna a zero means no span and is left out.
  d.gradients = runs(
      t, cells, d.length, [](const CellaPercorso& c) { return gradient_of(c.pendenza); }, false);
  d.speeds = runs(
      t, cells, d.length, [](const CellaPercorso& c) { return kmh_of(c.velocita); }, false);
  d.montagna = runs(
      t, cells, d.length, [](const CellaPercorso& c) { return int32_t{c.montagna}; }, true);

  std::vector<GradientStart> starts;
  starts.reserve(d.gradients.size());
  // Only starts and values are passed on, which is enough because the gradient runs follow one
  // another without gaps.
  for (const PlotRun& r : d.gradients) starts.push_back({r.inizio, r.value});
  d.heights = ProfileHeights(std::move(starts), d.length);
  raccogli_corsa(t, dal_file, d);
  d.window = {0, d.length};
  return d;
}

}  // namespace compila
