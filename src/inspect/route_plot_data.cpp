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

constexpr int32_t kLunghezzaMassima = 1000000;

bool voce_vuota(const VoceTabella& v) {
  return v.tipo == 0 && v.inizio == 0 && v.fine == 0 && v.posizione == 0 && v.opzione_a == 0 &&
         v.nome.empty() && v.numero_a == 0 && v.numero_b == 0 && v.numero_c == 0 &&
         v.numero_d == 0 && v.numero_e == 0 && v.opzione_b == 0 && v.opzione_c == 0 &&
         v.opzione_d == 0 && v.opzione_e == 0 && v.orario == 0;
}

// Runs of equal values over the profile cells 0 to `celle` - 1, cell k covering the metres
// from 50·k, clipped to the route length. `valore` maps a cell to its value; `salta` leaves a
// value out (no run).
template <typename Valore>
std::vector<PlotRun> runs(const RouteTables& t, int32_t celle, int32_t lunghezza, Valore valore,
                          bool salta_zero) {
  std::vector<PlotRun> out;
  for (int32_t k = 0; k < celle; ++k) {
    const int32_t v = valore(t.percorso[static_cast<size_t>(k)]);
    const int32_t inizio = k * kMetriCella;
    const int32_t fine = std::min(inizio + kMetriCella, lunghezza);
    if (!out.empty() && out.back().valore == v && out.back().fine == inizio) {
      out.back().fine = fine;
    } else if (!(salta_zero && v == 0)) {
      out.push_back({inizio, fine, v});
    }
  }
  return out;
}

PlotError senza_tracciato(int32_t lunghezza) {
  return PlotError(
      trf("the scenario holds no plan-view geometry up to the route length ({1} m)", lunghezza));
}

PlotError punto_vuoto(int32_t m) {
  return PlotError(trf("the plan-view geometry has no point at route metre {1}", m));
}

PlotError punto_inservibile(int32_t m) {
  return PlotError(trf("the plan-view geometry holds an unusable point at route metre {1}", m));
}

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

TrackPoints tracciato_del_piano(const PianoTracciato& piano, int32_t lunghezza, PlotBox& box) {
  if (!piano.creato || piano.ultimo < lunghezza) {
    throw senza_tracciato(lunghezza);
  }
  // Points 0 and 1 are the seed, then the computed points up to fine(), then empty ones.
  for (int32_t m = 0; m < 2 && m <= lunghezza; ++m) {
    const PuntoTracciato& p = piano.seme[static_cast<size_t>(m)];
    if (p.tipo == TipoValore::vuoto) throw punto_vuoto(m);
    if (inservibile(p.x, p.y)) throw punto_inservibile(m);
  }
  const TrackPoints track(std::make_shared<PlanTrack>(piano), static_cast<size_t>(lunghezza) + 1);
  // The points that the steps compute, up to the route length: a whole stride whose box holds
  // only drawable values needs no reading; any other is read point by point.
  const auto punti = static_cast<size_t>(std::min(lunghezza, piano.fine() - 1)) + 1;
  const std::span<const StrideBox> strides = track.strides();
  bool primo = true;
  for (size_t k = 0; k * kTrackStride < punti; ++k) {
    const StrideBox& b = strides[k];
    const size_t fine = std::min((k + 1) * kTrackStride, punti);
    if (fine == (k + 1) * kTrackStride && b.finite && !inservibile(b.min_x, b.min_y) &&
        !inservibile(b.max_x, b.max_y)) {
      if (primo) box = {b.min_x, b.min_y, b.max_x, b.max_y};
      box = {std::min(box.min_x, b.min_x), std::min(box.min_y, b.min_y),
             std::max(box.max_x, b.max_x), std::max(box.max_y, b.max_y)};
      primo = false;
      continue;
    }
    track.for_each(k * kTrackStride, fine - 1, [&](size_t m, const PlotPoint& p) {
      if (inservibile(p.x, p.y)) throw punto_inservibile(static_cast<int32_t>(m));
      if (primo) box = {p.x, p.y, p.x, p.y};
      allarga(box, p);
      primo = false;
    });
  }
  if (lunghezza >= std::max(piano.fine(), 2)) throw punto_vuoto(std::max(piano.fine(), 2));
  return track;
}

TrackPoints tracciato_del_file(std::shared_ptr<const FileTrack> file, int32_t lunghezza,
                               PlotBox& box) {
  if (file->points() <= static_cast<size_t>(lunghezza)) throw senza_tracciato(lunghezza);
  if (const std::optional<TrackFault>& f = file->fault()) {
    throw f->empty ? punto_vuoto(f->m) : punto_inservibile(f->m);
  }
  box = {file->min_x(), file->min_y(), file->max_x(), file->max_y()};
  return {std::move(file), static_cast<size_t>(lunghezza) + 1};
}

void raccogli_tracciato(const RouteTables& t, std::shared_ptr<const FileTrack> file,
                        RoutePlotData& d) {
  if (file) {
    d.track = tracciato_del_file(std::move(file), d.lunghezza, d.box);
  } else if (t.piano_tracciato.creato) {
    d.track = tracciato_del_piano(t.piano_tracciato, d.lunghezza, d.box);
  } else {
    throw senza_tracciato(d.lunghezza);
  }
}

void raccogli_oggetti(const RouteTables& t, RoutePlotData& d, std::set<int>& didascalie) {
  const int64_t ultima = static_cast<int64_t>(t.percorso.size()) - 1;
  bool aperto = false;
  PlotRun rallentamento;
  for (int64_t c = 1; c <= ultima; ++c) {
    const CellaPercorso& cella = t.percorso[static_cast<size_t>(c)];
    const int32_t p = posizione_cella(c);
    const bool dentro = p <= d.lunghezza;
    switch (cella.tipo) {
      case tipo_cella::segnale:
        if (dentro) d.signals.push_back({p, 0});
        break;
      case tipo_cella::indicatore_v_max:
        if (dentro) d.boards.push_back({p, cella.valore_1});
        break;
      case tipo_cella::fermata:
        if (dentro) d.stops.push_back({p, cella.valore_1});
        break;
      case tipo_cella::cartello:
        didascalie.insert(cella.valore_1);
        break;
      case tipo_cella::inizio_rallentamento:
        // A start that meets another start had its end in its own cell.
        if (aperto) d.slowdowns.push_back(rallentamento);
        rallentamento = {p, p + kMetriCella, cella.valore_1};
        aperto = true;
        break;
      case tipo_cella::fine_rallentamento:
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
  std::erase_if(d.slowdowns, [&](const PlotRun& r) { return r.inizio > d.lunghezza; });
  for (PlotRun& r : d.slowdowns) r.fine = std::min(r.fine, d.lunghezza);
}

void raccogli_stazioni(const RouteTables& t, RoutePlotData& d, const std::set<int>& didascalie) {
  for (int e = 1; e < voce::prima_didascalia; ++e) {
    const VoceTabella& v = t.tabella[static_cast<size_t>(e)];
    if (voce_vuota(v) || didascalie.count(e) != 0) break;
    if (v.posizione < 0 || v.posizione > d.lunghezza) continue;
    d.stations.push_back({e, utf8_from_1252(v.nome), v.posizione});
  }
}

// The fastest run as points: the ends of every piece and, where the speed changes, points
// about every 50 m between them, so that the curves of braking and accelerating show.
void raccogli_corsa(const RouteTables& t, bool dal_file, RoutePlotData& d) {
  const RailwayRoute route = railway_route(t, dal_file ? &d.track : nullptr);
  const FastestRun run = fastest_run(route);
  for (const SpeedPiece& p : run.pieces) {
    const int steps =
        p.phase == Phase::cruise ? 1 : std::max(1, static_cast<int>((p.fine - p.inizio) / 50.0));
    for (int i = d.fastest.empty() ? 0 : 1; i <= steps; ++i) {
      const double m = p.inizio + (p.fine - p.inizio) * i / steps;
      const double v2 =
          p.v_inizio * p.v_inizio + (p.v_fine * p.v_fine - p.v_inizio * p.v_inizio) * i / steps;
      d.fastest.push_back({m, std::sqrt(std::max(0.0, v2)) * 3.6});
    }
  }
  for (const RailwayFinding& f : railway_findings(route, run)) {
    d.findings.push_back({f.posizione, std::string(railway_check(f.code).name), f.message.text()});
  }
}

}  // namespace

void narrow_plot(RoutePlotData& d, PlotWindow w) {
  if (w.inizio < 0 || w.fine > d.lunghezza || w.inizio >= w.fine) {
    throw PlotError(trf("the stretch {1} to {2} m is not a part of the route, 0 to {3} m", w.inizio,
                        w.fine, d.lunghezza));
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
    std::vector<int64_t> offsets = {0};
    for (const KmReference& r : d.references) offsets.push_back(r.offset);
    for (int64_t offset : offsets) {
      const int64_t p = prog - offset;
      if (p < 0 || p > d.lunghezza || kilometric_progressive(d.references, p) != prog) continue;
      if (best < 0 || p < best) best = p;
    }
    if (best < 0) throw PlotError(trf("the progressive {1} is not on the route", t));
    return static_cast<int32_t>(best);
  }
  if (std::regex_match(t, std::regex("\\d{1,7}(\\.\\d{1,3})?"))) {
    const size_t dot = t.find('.');
    std::string metres =
        dot == std::string::npos ? t + "000" : t.substr(0, dot) + t.substr(dot + 1);
    if (dot != std::string::npos) metres.append(3 - (t.size() - dot - 1), '0');
    const int64_t p = std::stoll(metres);
    if (p > d.lunghezza) {
      throw PlotError(trf("km {1} is past the end of the route ({2} m)", t, d.lunghezza));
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
  const bool dal_file = geometry != nullptr;
  d.nome_linea = utf8_from_1252(t.tabella[voce::linea].nome);
  d.nome_treno = utf8_from_1252(t.tabella[voce::ripetizione].nome);
  d.lunghezza = t.tabella[voce::treno].fine;
  if (d.lunghezza <= 0 || d.lunghezza > kLunghezzaMassima) {
    throw PlotError(
        trf("the route length ({1} m) is not a length from 1 to 1000000 m", d.lunghezza));
  }
  // Profile cells 0 to celle - 1 cover the route; objects sit in cells up to the one after.
  const int32_t celle = (d.lunghezza + kMetriCella - 1) / kMetriCella;
  if (!t.percorso_creato || t.percorso.size() < static_cast<size_t>(celle)) {
    throw PlotError(trf("the route cells do not reach the route length ({1} m)", d.lunghezza));
  }
  raccogli_tracciato(t, std::move(geometry), d);

  std::set<int> didascalie;
  raccogli_oggetti(t, d, didascalie);
  raccogli_stazioni(t, d, didascalie);
  d.references = km_references(t.tabella);

  d.gradients = runs(
      t, celle, d.lunghezza, [](const CellaPercorso& c) { return gradiente_di(c.pendenza); },
      false);
  d.speeds = runs(
      t, celle, d.lunghezza, [](const CellaPercorso& c) { return km_h_di(c.velocita); }, false);
  d.montagna = runs(
      t, celle, d.lunghezza, [](const CellaPercorso& c) { return int32_t{c.montagna}; }, true);

  std::vector<GradientStart> starts;
  starts.reserve(d.gradients.size());
  for (const PlotRun& r : d.gradients) starts.push_back({r.inizio, r.valore});
  d.heights = ProfileHeights(std::move(starts), d.lunghezza);
  raccogli_corsa(t, dal_file, d);
  d.window = {0, d.lunghezza};
  return d;
}

}  // namespace compila
