// The plan view: the track at one scale on both axes, the stations named at their places,
// the signals as small rings and a scale bar.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "inspect/route_plot_simplify.h"
#include "inspect/route_plot_style.h"

namespace compila::plot {

namespace {

// A tolerance this far under a pixel leaves no visible difference from the full track.
constexpr double kTolerancePixels = 0.1;
constexpr double kPadding = 28.0;
constexpr double kScaleBarRoom = 34.0;
constexpr double kNameBand = 96.0;  // above and below the track, for the station names
constexpr double kNameRow = 13.0;
constexpr double kCharWidth = 7.0;  // of a 10 px sans-serif name in capitals, a generous guess

// The track turned so that its long axis runs across the sheet (the start on the left), at
// one scale on both axes: pixel = s·R·(x, y) with y upwards.
struct PlanScale {
  double s = 1.0;
  double cos_a = 1.0;  // of the turn
  double sin_a = 0.0;
  double tx = 0.0;
  double ty = 0.0;
  SvgPoint operator()(const PlotPoint& p) const {
    const double u = p.x * cos_a + p.y * sin_a;
    const double v = -p.x * sin_a + p.y * cos_a;
    return {s * u + tx, -s * v + ty};
  }
};

// The angle of the principal axis of the stretch's points, turned so that it starts left.
double long_axis(const RoutePlotData& d) {
  const PlotWindow& w = d.window;
  const size_t first = static_cast<size_t>(w.inizio);
  const size_t last = static_cast<size_t>(w.fine);
  double mx = 0.0, my = 0.0, n = 0.0;
  const size_t step = static_cast<size_t>(std::max<int32_t>(1, (w.fine - w.inizio) / 4000));
  // The about 4000 points taken are kept for the second sum, so the track is read once.
  std::vector<PlotPoint> taken;
  taken.reserve((last - first) / step + 1);
  d.track.for_each(first, last, [&](size_t m, const PlotPoint& p) {
    if ((m - first) % step != 0) return;
    mx += p.x;
    my += p.y;
    n += 1.0;
    taken.push_back(p);
  });
  mx /= n;
  my /= n;
  double sxx = 0.0, syy = 0.0, sxy = 0.0;
  for (const PlotPoint& p : taken) {
    const double dx = p.x - mx;
    const double dy = p.y - my;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  double a = 0.5 * std::atan2(2.0 * sxy, sxx - syy);
  const PlotPoint p0 = d.track[first];
  const PlotPoint p1 = d.track[last];
  if ((p1.x - p0.x) * std::cos(a) + (p1.y - p0.y) * std::sin(a) < 0.0) a += std::acos(-1.0);
  return a;
}

PlanScale fit(const RoutePlotData& d, const Rect& inner) {
  PlanScale scale;
  const double a = long_axis(d);
  scale.cos_a = std::cos(a);
  scale.sin_a = std::sin(a);
  double min_u = std::numeric_limits<double>::infinity(), max_u = -min_u;
  double min_v = min_u, max_v = -min_u;
  d.track.for_each(static_cast<size_t>(d.window.inizio), static_cast<size_t>(d.window.fine),
                   [&](size_t, const PlotPoint& p) {
                     const double u = p.x * scale.cos_a + p.y * scale.sin_a;
                     const double v = -p.x * scale.sin_a + p.y * scale.cos_a;
                     min_u = std::min(min_u, u);
                     max_u = std::max(max_u, u);
                     min_v = std::min(min_v, v);
                     max_v = std::max(max_v, v);
                   });
  const double du = max_u - min_u;
  const double dv = max_v - min_v;
  constexpr double inf = std::numeric_limits<double>::infinity();
  double s = std::min(du > 0.0 ? inner.w / du : inf, dv > 0.0 ? inner.h / dv : inf);
  if (!std::isfinite(s)) s = 1.0;
  scale.s = s;
  scale.tx = inner.x + inner.w / 2.0 - s * (min_u + max_u) / 2.0;
  scale.ty = inner.y + inner.h / 2.0 + s * (min_v + max_v) / 2.0;
  return scale;
}

bool inside(const RoutePlotData& d, int64_t m) {
  return m >= d.window.inizio && m <= d.window.fine;
}

void draw_track(SvgWriter& svg, const RoutePlotData& d, const PlanScale& scale) {
  const size_t first = static_cast<size_t>(d.window.inizio);
  const size_t last = static_cast<size_t>(d.window.fine);
  const std::vector<KeptPoint> kept =
      simplify_track(d.track, first, last, kTolerancePixels / scale.s, {}, true);
  std::vector<SvgPoint> points;
  points.reserve(kept.size());
  for (const KeptPoint& k : kept) points.push_back({k.point.x, k.point.y});
  // The track stays in metres, so a reader of the file finds the geometry's own numbers.
  const double s = scale.s;
  const std::string matrix =
      "matrix(" + format_fixed(s * scale.cos_a, 8) + " " + format_fixed(s * scale.sin_a, 8) + " " +
      format_fixed(s * scale.sin_a, 8) + " " + format_fixed(-s * scale.cos_a, 8) + " " +
      format_fixed(scale.tx, 4) + " " + format_fixed(scale.ty, 4) + ")";
  svg.open("g", {attr("id", "plan-track"), attr("transform", matrix)});
  svg.element("polyline",
              {attr("class", "track"), attr("points", svg_points(points)), attr("fill", "none"),
               attr("stroke", kTrack), attr("stroke-width", 1.8 / scale.s, 6),
               attr("stroke-linejoin", "round"), attr("stroke-linecap", "round")});
  svg.close();
}

// Drawn after the stations, so that no station square hides a signal.
void draw_signals(SvgWriter& svg, const RoutePlotData& d, const PlanScale& scale) {
  svg.open("g", {attr("id", "plan-signals"), attr("fill", "#FFFFFF"), attr("stroke", kSignal),
                 attr("stroke-width", "1.5")});
  for (const PlotMark& m : d.signals) {
    if (!inside(d, m.posizione)) continue;
    const SvgPoint p = scale(d.track[static_cast<size_t>(m.posizione)]);
    svg.element("circle",
                {attr("class", "signal"), attr("cx", p.x), attr("cy", p.y), attr("r", "2.6")});
  }
  svg.close();
}

// Characters of a UTF-8 text: the bytes that do not continue a character.
size_t utf8_length(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

struct Box {
  double x0, y0, x1, y1;
  bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The names go into rows above and below the track, alternately, each in the first row where
// it covers no other name, with a leader to its station.
void draw_stations(SvgWriter& svg, const RoutePlotData& d, const PlanScale& scale,
                   const Rect& area) {
  svg.open("g", {attr("id", "plan-stations"), attr("font-size", "10")});
  std::vector<Box> taken;
  const double top = area.y + kPadding;
  const double bottom = area.y + area.h - kPadding - kScaleBarRoom;
  const int rows = static_cast<int>(kNameBand / kNameRow);
  size_t shown = 0;
  for (const PlotStation& st : d.stations) {
    if (!inside(d, st.posizione)) continue;
    const SvgPoint p = scale(d.track[static_cast<size_t>(st.posizione)]);
    svg.element("rect", {attr("class", "station"), attr("x", p.x - 3.0), attr("y", p.y - 3.0),
                         attr("width", "6.00"), attr("height", "6.00"), attr("fill", kStation)});
    const double w = kCharWidth * static_cast<double>(utf8_length(st.nome));
    const double x = std::clamp(p.x - w / 2.0, area.x + 4.0, area.x + area.w - 4.0 - w);
    Box box{};
    double baseline = 0.0;
    bool placed = false;
    for (int attempt = 0; attempt < 2 * rows && !placed; ++attempt) {
      const bool above = (shown + static_cast<size_t>(attempt / rows)) % 2 == 0;
      const int row = attempt % rows;
      baseline = above ? top + kNameBand - 4.0 - row * kNameRow
                       : bottom - kNameBand + 10.0 + row * kNameRow;
      box = {x - 4.0, baseline - 10.0, x + w + 4.0, baseline + 3.0};
      placed = std::none_of(taken.begin(), taken.end(), [&](const Box& b) { return b.meets(box); });
    }
    taken.push_back(box);
    const double end_y = baseline < p.y ? box.y1 : box.y0;
    const std::vector<SvgPoint> leader = {{p.x, p.y}, {std::clamp(p.x, x, x + w), end_y}};
    svg.element("polyline", {attr("points", svg_points(leader)), attr("fill", "none"),
                             attr("stroke", kStation), attr("stroke-width", "0.5")});
    svg.text_element("text", {attr("class", "station-name"), attr("x", x), attr("y", baseline)},
                     st.nome);
    ++shown;
  }
  svg.close();
}

// An arrow to the north, since the plan is turned to lie along the sheet.
void draw_north(SvgWriter& svg, const Rect& area, const PlanScale& scale) {
  const double cx = area.x + area.w - 34.0;
  const double cy = area.y + area.h - 34.0;
  const double nx = scale.sin_a;  // (0, 1) turned and flipped to pixels
  const double ny = -scale.cos_a;
  svg.open("g", {attr("id", "plan-north")});
  svg.element("line",
              {attr("x1", cx - 14.0 * nx), attr("y1", cy - 14.0 * ny), attr("x2", cx + 14.0 * nx),
               attr("y2", cy + 14.0 * ny), attr("stroke", "#000000"), attr("stroke-width", "1.4")});
  const std::vector<SvgPoint> head = {{cx + 14.0 * nx, cy + 14.0 * ny},
                                      {cx + 8.0 * nx - 4.0 * ny, cy + 8.0 * ny + 4.0 * nx},
                                      {cx + 8.0 * nx + 4.0 * ny, cy + 8.0 * ny - 4.0 * nx}};
  svg.element("polygon", {attr("points", svg_points(head)), attr("fill", "#000000")});
  svg.text_element("text",
                   {attr("x", cx - 24.0 * nx), attr("y", cy - 24.0 * ny + 4.0),
                    attr("font-size", "11"), attr("text-anchor", "middle")},
                   "N");
  svg.close();
}

void draw_scale_bar(SvgWriter& svg, const Rect& area, const PlanScale& scale) {
  const double metres = nice_step(area.w / 8.0 / scale.s);
  const double px = metres * scale.s;
  const double x = area.x + kPadding;
  const double y = area.y + area.h - 14.0;
  svg.open("g", {attr("id", "plan-scale")});
  svg.element("rect", {attr("x", x), attr("y", y - 5.0), attr("width", px / 2.0),
                       attr("height", "5.00"), attr("fill", "#000000")});
  svg.element("rect", {attr("x", x + px / 2.0), attr("y", y - 5.0), attr("width", px / 2.0),
                       attr("height", "5.00"), attr("fill", "#FFFFFF"), attr("stroke", "#000000"),
                       attr("stroke-width", "0.8")});
  svg.text_element("text", {attr("x", x), attr("y", y - 9.0), attr("font-size", "11")}, "0");
  svg.text_element("text",
                   {attr("x", x + px), attr("y", y - 9.0), attr("text-anchor", "middle"),
                    attr("font-size", "11")},
                   metres_text(metres));
  svg.close();
}

}  // namespace

void draw_plan(SvgWriter& svg, const RoutePlotData& d, const Rect& area) {
  svg.open("g", {attr("id", "plan")});
  svg.text_element("text",
                   {attr("x", area.x), attr("y", area.y - 8.0), attr("font-size", "15"),
                    attr("font-weight", "bold")},
                   "Plan view (one scale on both axes, turned to lie along the sheet)");
  svg.element("rect", {attr("x", area.x), attr("y", area.y), attr("width", area.w),
                       attr("height", area.h), attr("fill", "#FFFFFF"), attr("stroke", kGrid)});
  const Rect inner{area.x + kPadding, area.y + kPadding + kNameBand, area.w - 2.0 * kPadding,
                   area.h - 2.0 * kPadding - kScaleBarRoom - 2.0 * kNameBand};
  const PlanScale scale = fit(d, inner);
  draw_track(svg, d, scale);
  draw_stations(svg, d, scale, area);
  draw_signals(svg, d, scale);
  draw_scale_bar(svg, area, scale);
  draw_north(svg, area, scale);
  svg.close();
}

}  // namespace compila::plot
