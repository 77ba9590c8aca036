// The plan view: the track at one scale on both axes, the stations named at their places,
// the signals as small rings and a scale bar.
#include <algorithm>
#include <cmath>
#include <limits>

#include "inspect/route_plot_simplify.h"
#include "inspect/route_plot_style.h"

namespace compila::plot {

namespace {

// A tolerance this far under a pixel leaves no visible difference from the full track.
constexpr double kTolerancePixels = 0.1;
constexpr double kPadding = 28.0;
constexpr double kScaleBarRoom = 34.0;

struct PlanScale {
  double s = 1.0;   // pixels per metre, on both axes
  double tx = 0.0;  // pixel x = s·x + tx
  double ty = 0.0;  // pixel y = -s·y + ty
  SvgPoint operator()(const PlotPoint& p) const { return {s * p.x + tx, -s * p.y + ty}; }
};

PlanScale fit(const PlotBox& box, const Rect& inner) {
  const double dx = box.max_x - box.min_x;
  const double dy = box.max_y - box.min_y;
  constexpr double inf = std::numeric_limits<double>::infinity();
  double s = std::min(dx > 0.0 ? inner.w / dx : inf, dy > 0.0 ? inner.h / dy : inf);
  if (!std::isfinite(s)) s = 1.0;
  PlanScale scale;
  scale.s = s;
  scale.tx = inner.x + inner.w / 2.0 - s * (box.min_x + box.max_x) / 2.0;
  scale.ty = inner.y + inner.h / 2.0 + s * (box.min_y + box.max_y) / 2.0;
  return scale;
}

void draw_track(SvgWriter& svg, const RoutePlotData& d, const PlanScale& scale) {
  const std::vector<size_t> kept =
      simplify_track(d.track, kTolerancePixels / scale.s, extreme_points(d.track));
  std::vector<SvgPoint> points;
  points.reserve(kept.size());
  for (size_t i : kept) points.push_back({d.track[i].x, d.track[i].y});
  // The track stays in metres, so a reader of the file finds the geometry's own numbers.
  const std::string matrix = "matrix(" + format_fixed(scale.s, 8) + " 0 0 " +
                             format_fixed(-scale.s, 8) + " " + format_fixed(scale.tx, 4) + " " +
                             format_fixed(scale.ty, 4) + ")";
  svg.open("g", {attr("id", "plan-track"), attr("transform", matrix)});
  svg.element("polyline",
              {attr("class", "track"), attr("points", svg_points(points)), attr("fill", "none"),
               attr("stroke", kTrack), attr("stroke-width", 1.8 / scale.s, 6),
               attr("stroke-linejoin", "round"), attr("stroke-linecap", "round")});
  svg.close();
}

void draw_signals(SvgWriter& svg, const RoutePlotData& d, const PlanScale& scale) {
  svg.open("g", {attr("id", "plan-signals"), attr("fill", "#FFFFFF"), attr("stroke", kSignal),
                 attr("stroke-width", "1.8")});
  for (const PlotMark& m : d.signals) {
    const SvgPoint p = scale(d.track[static_cast<size_t>(m.posizione)]);
    svg.element("circle",
                {attr("class", "signal"), attr("cx", p.x), attr("cy", p.y), attr("r", "3.2")});
  }
  svg.close();
}

void draw_stations(SvgWriter& svg, const RoutePlotData& d, const PlanScale& scale) {
  svg.open("g", {attr("id", "plan-stations"), attr("font-size", "10"), attr("stroke", "#FFFFFF"),
                 attr("stroke-width", "2.5"), attr("stroke-linejoin", "round"),
                 attr("paint-order", "stroke")});
  const auto at = [&](int64_t m) {
    return scale(d.track[static_cast<size_t>(std::clamp<int64_t>(m, 0, d.lunghezza))]);
  };
  for (size_t i = 0; i < d.stations.size(); ++i) {
    const PlotStation& st = d.stations[i];
    const SvgPoint p = at(st.posizione);
    svg.element("rect", {attr("class", "station"), attr("x", p.x - 3.0), attr("y", p.y - 3.0),
                         attr("width", "6.00"), attr("height", "6.00"), attr("fill", kStation)});
    // The name goes across the track, alternately on either side, to crowd it less.
    const SvgPoint a = at(int64_t{st.posizione} - 100);
    const SvgPoint b = at(int64_t{st.posizione} + 100);
    double nx = -(b.y - a.y);
    double ny = b.x - a.x;
    const double len = std::hypot(nx, ny);
    if (len > 0.0) {
      nx /= len;
      ny /= len;
    } else {
      nx = 1.0;
      ny = 0.0;
    }
    if (i % 2 == 1) {
      nx = -nx;
      ny = -ny;
    }
    std::string anchor = nx >= 0.0 ? "start" : "end";
    if (std::abs(nx) < 0.35) anchor = "middle";
    const double gap = anchor == "middle" ? 12.0 : 8.0;
    svg.text_element("text",
                     {attr("class", "station-name"), attr("x", p.x + nx * gap),
                      attr("y", p.y + ny * gap + 3.5), attr("text-anchor", anchor)},
                     st.nome);
  }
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
                   "Plan view (one scale on both axes)");
  svg.element("rect", {attr("x", area.x), attr("y", area.y), attr("width", area.w),
                       attr("height", area.h), attr("fill", "#FFFFFF"), attr("stroke", kGrid)});
  const Rect inner{area.x + kPadding, area.y + kPadding, area.w - 2.0 * kPadding,
                   area.h - 2.0 * kPadding - kScaleBarRoom};
  const PlanScale scale = fit(d.box, inner);
  draw_track(svg, d, scale);
  draw_signals(svg, d, scale);
  draw_stations(svg, d, scale);
  draw_scale_bar(svg, area, scale);
  svg.close();
}

}  // namespace compila::plot
