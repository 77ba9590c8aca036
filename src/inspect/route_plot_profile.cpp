// The profile along the route: the height integrated from the gradients with the gradient
// values, the speed limit as steps with the speed boards and the slowdowns, the montagna
// spans, the station stops, the kilometre axis and the station names.
#include <algorithm>
#include <cmath>

#include "inspect/route_plot_simplify.h"
#include "inspect/route_plot_style.h"

namespace compila::plot {

namespace {

constexpr double kAxisRoom = 78.0;  // left of the strips, for the value labels
// The names are 10 px text turned upright, so this is the distance between neighbouring baselines
// and leaves about a pixel between them.
constexpr double kLabelGap = 11.0;  // between two station names

// Pixel positions down the sheet, with y growing downwards. A `_top` is a strip's upper edge and
// the matching `_h` its height.
struct Rows {
  double height_top, height_h;
  double speed_top, speed_h;
  double montagna_top, montagna_h;
  double signal_top, signal_h;
  double stop_top, stop_h;
  double axis_y;
  double names_top;
};

// Each strip hangs from the one above, so changing one height or gap moves everything below it.
// With a.y = 0 the tops come out as 16, 198, 356, 376 and 392, the axis at 410 and the names at
// 448. Only a.y is read: the heights are fixed and do not shrink to the area.
Rows rows_of(const Rect& a) {
  Rows r{};
  r.height_top = a.y + 16.0;
  r.height_h = 160.0;
  r.speed_top = r.height_top + r.height_h + 22.0;
  r.speed_h = 148.0;
  r.montagna_top = r.speed_top + r.speed_h + 10.0;
  r.montagna_h = 14.0;
  r.signal_top = r.montagna_top + r.montagna_h + 6.0;
  r.signal_h = 10.0;
  r.stop_top = r.signal_top + r.signal_h + 6.0;
  r.stop_h = 10.0;
  r.axis_y = r.stop_top + r.stop_h + 8.0;
  r.names_top = r.axis_y + 38.0;
  return r;
}

// The window's route metres across the strips.
struct Along {
  double x0 = 0.0;
  double w = 0.0;
  int32_t inizio = 0;
  // The default of 1 keeps the divisor below from being zero; a real window must likewise end
  // after it starts.
  int32_t fine = 1;
  // Linear and not clamped, so a metre outside the window lands outside the strips and callers
  // must test or cut first. With x0 = 78, w = 900 and a window of 1000 to 4000, metre 2500 gives
  // 78 + 450 = 528.
  double operator()(double metre) const { return x0 + w * (metre - inizio) / (fine - inizio); }
  // Both ends count, so a mark exactly on the window's edge is drawn.
  bool shows(double metre) const { return metre >= inizio && metre <= fine; }
  // Strict on both sides: a run that only touches the window, such as 0 to 1000 against a window
  // from 1000, would have no width and is left out.
  bool meets(const PlotRun& r) const { return r.fine > inizio && r.inizio < fine; }
  // A run cut to the window.
  PlotRun cut(const PlotRun& r) const {
    // Meaningful only for a run that reaches the window; for one wholly outside, the start would
    // come out beyond the end.
    return {std::max(r.inizio, inizio), std::min(r.fine, fine), r.valore};
  }
};

// Kilometres of a progressive in metres: "91", "0", "12.35", "-0.5".
std::string km_text(int64_t metres) {
  // The sign is taken off first, because the remainder of a negative number is negative in C++ and
  // would spoil the digits below.
  const bool negative = metres < 0;
  const int64_t m = negative ? -metres : metres;
  std::string text = std::to_string(m / 1000);
  if (m % 1000 != 0) {
    // Adding 1000 and dropping the first digit keeps the leading zeros: 12050 leaves 50, then
    // "1050", "050" and, once the trailing zeros are gone, "12.05". The remainder is not zero
    // here, so the trimming loop always stops at a digit.
    std::string frac = std::to_string(1000 + m % 1000).substr(1);
    while (frac.back() == '0') frac.pop_back();
    text += "." + frac;
  }
  return negative ? "-" + text : text;
}

// Division rounded down, where C++ rounds towards zero: -500 by 1000 gives -1, not 0. The
// kilometre axis needs this for progressives below zero.
int64_t floor_div(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void caption(SvgWriter& svg, double x, double y, const std::string& text) {
  svg.text_element(
      "text", {attr("x", x), attr("y", y), attr("font-size", "11"), attr("fill", "#333333")}, text);
}

// Takes the strip's left edge and the height to label. The text ends 6 px left of the edge, and
// the 3.5 px shift down centres the 10 px letters on y.
void side_label(SvgWriter& svg, double x, double y, const std::string& text) {
  svg.text_element(
      "text",
      {attr("x", x - 6.0), attr("y", y + 3.5), attr("font-size", "10"), attr("text-anchor", "end")},
      text);
}

// Builds the height line from the stored heights between the window's ends plus one interpolated
// height at each end, picks a rounded value range, then draws the grid, the filled area, the line
// and the gradient values. It needs at least two heights, since the interpolation works between
// neighbours.
void draw_heights(SvgWriter& svg, const RoutePlotData& d, const Along& along, const Rows& r) {
  // The heights at the cell starts inside the window, and at its two ends: line point 0 is
  // the window's start, points 1 to `inside` the cells from `first`, then the window's end.
  const auto height = [&](double metre) {
    // The cap keeps k + 1 a valid index when the metre is the very end of the route.
    const size_t k = std::min(static_cast<size_t>(metre / kMetriCella), d.heights.size() - 2);
    const double a = static_cast<double>(k) * kMetriCella;
    // The last cell may be shorter than the others, so its end is cut to the route length;
    // otherwise the slope there would be stretched over metres that do not exist.
    const double b = std::min<double>(a + kMetriCella, d.lunghezza);
    // The share of the cell already passed, or 0 for a cell without length, which avoids dividing
    // by zero. A quarter of the way between heights 8 and 12 gives 9.
    const double f = b > a ? std::clamp((metre - a) / (b - a), 0.0, 1.0) : 0.0;
    return d.heights[k] + f * (d.heights[k + 1] - d.heights[k]);
  };
  const auto cell_metre = [&](size_t k) {
    return std::min<double>(static_cast<double>(k) * kMetriCella, d.lunghezza);
  };
  // Strictly after the window's start and, below, strictly before its end, because both ends get
  // points of their own and would otherwise appear twice.
  size_t first = 0;
  while (first < d.heights.size() && !(cell_metre(first) > along.inizio)) ++first;
  size_t inside = 0;
  while (first + inside < d.heights.size() && cell_metre(first + inside) < along.fine) ++inside;
  const double start_height = height(along.inizio);
  const double end_height = height(along.fine);
  // With first = 3 and inside = 2 the four points are the window's start, heights[3], heights[4]
  // and the window's end.
  const auto at = [&](size_t i) -> std::pair<double, double> {  // metre, height
    if (i == 0) return {along.inizio, start_height};
    if (i > inside) return {along.fine, end_height};
    return {cell_metre(first + i - 1), d.heights[first + i - 1]};
  };
  const size_t points = inside + 2;
  double lo = start_height, hi = lo;
  for (size_t i = 0; i < points; ++i) {
    lo = std::min(lo, at(i).second);
    hi = std::max(hi, at(i).second);
  }
  // A nearly level stretch gets a range of 10 m around its middle: 3 to 5 becomes -1 to 9. This
  // keeps small differences from filling the strip and keeps the divisor in `y` above zero.
  if (hi - lo < 10.0) {
    const double mid = (hi + lo) / 2.0;
    lo = mid - 5.0;
    hi = mid + 5.0;
  }
  // Both limits are moved outwards to whole steps, so the grid lines fall on round values. With a
  // step of 5, a range of 3 to 18 becomes 0 to 20.
  const double step = nice_step((hi - lo) / 4.0);
  lo = std::floor(lo / step) * step;
  hi = std::ceil(hi / step) * step;
  // Room above the line for the gradient values.
  const double top = r.height_top + 18.0;
  const double h = r.height_h - 18.0;
  // Turned over because pixels grow downwards: hi lands at top and lo at top + h.
  const auto y = [&](double metres) { return top + h * (hi - metres) / (hi - lo); };

  svg.open("g", {attr("id", "profile-height")});
  caption(svg, along.x0, r.height_top - 4.0,
          "Height from the gradients (m, 0 at the start); gradient values in \u2030 (per mille)");
  // The half step of slack keeps the line at hi from being lost to rounding errors in the repeated
  // addition.
  for (double v = lo; v <= hi + step / 2.0; v += step) {
    svg.element("line", {attr("x1", along.x0), attr("y1", y(v)), attr("x2", along.x0 + along.w),
                         attr("y2", y(v)), attr("stroke", kGrid), attr("stroke-width", "0.6")});
    side_label(svg, along.x0, y(v), format_fixed(v, 0) + " m");
  }
  // The points are turned into pixels before they are thinned, so the tolerance of 0.1 below means
  // a tenth of a pixel whatever the window's length.
  const TrackPoints line = computed_track(points, [&](size_t i) {
    const auto [metre, height_there] = at(i);
    return PlotPoint{along(metre), y(height_there)};
  });
  std::vector<SvgPoint> pts;
  for (const KeptPoint& k : simplify_track(line, 0, points - 1, 0.1)) {
    pts.push_back({k.point.x, k.point.y});
  }
  // The line runs from left to right, so the lower right corner has to come before the lower left
  // one, or the outline would cross itself.
  std::vector<SvgPoint> area = pts;
  area.push_back({along.x0 + along.w, top + h});
  area.push_back({along.x0, top + h});
  // The fill goes first so that the line lies on top of it.
  svg.element("polygon", {attr("points", svg_points(area)), attr("fill", kHeightFill)});
  svg.element("polyline",
              {attr("class", "height"), attr("points", svg_points(pts)), attr("fill", "none"),
               attr("stroke", kHeightLine), attr("stroke-width", "1.4")});
  svg.close();

  svg.open("g", {attr("id", "profile-gradients"), attr("font-size", "9"),
                 attr("text-anchor", "middle"), attr("fill", kHeightLine)});
  for (const PlotRun& whole : d.gradients) {
    if (!along.meets(whole)) continue;
    const PlotRun run = along.cut(whole);
    const double x1 = along(run.inizio);
    const double x2 = along(run.fine);
    // A tick marks a real change of gradient. A run cut by the window's left edge does not begin
    // there, so it gets none.
    if (run.inizio > along.inizio) {
      svg.element("line",
                  {attr("x1", x1), attr("y1", top + h - 5.0), attr("x2", x1), attr("y2", top + h),
                   attr("stroke", kHeightLine), attr("stroke-width", "0.8")});
    }
    // Narrower runs keep their tick but go without a value, which would run into its neighbours.
    // The width is that of the part inside the window, and the value is centred on that part.
    if (x2 - x1 >= 22.0) {
      svg.text_element(
          "text",
          {attr("class", "gradient"), attr("x", (x1 + x2) / 2.0), attr("y", r.height_top + 12.0)},
          signed_text(run.valore));
    }
  }
  svg.close();
}

// The fastest run of the railway model over the limits, and a mark with its code at every
// railway finding.
void draw_fastest_run(SvgWriter& svg, const RoutePlotData& d, const Along& along, double top,
                      double h, double top_speed) {
  // Has to match the mapping in draw_speeds, which hands over its own top, h and top_speed, so
  // that the run can be read against the same grid.
  const auto y = [&](double kmh) { return top + h * (top_speed - kmh) / top_speed; };
  std::vector<PlotPoint> line;
  for (size_t i = 0; i < d.fastest.size(); ++i) {
    const PlotPoint& p = d.fastest[i];
    // Relies on the points being in order along the route. A point outside the window is kept when
    // the piece of line next to it reaches the window: with a window from 1000 and points at 700,
    // 900 and 1100, the one at 900 stays and the one at 700 goes.
    const bool next_in = i + 1 < d.fastest.size() && d.fastest[i + 1].x >= along.inizio;
    const bool prev_in = i > 0 && d.fastest[i - 1].x <= along.fine;
    if (along.shows(p.x) || (p.x < along.inizio && next_in) || (p.x > along.fine && prev_in)) {
      // Points kept from outside are drawn on the window's edge with their own speed, so the line
      // reaches the edge without leaving the strip.
      line.push_back({along(std::clamp<double>(p.x, along.inizio, along.fine)), y(p.y)});
    }
  }
  // A line needs two points; with fewer, only the findings below are drawn.
  if (line.size() >= 2) {
    std::vector<SvgPoint> pts;
    for (size_t i : simplify_track(line, 0.2)) pts.push_back({line[i].x, line[i].y});
    svg.element("polyline",
                {attr("class", "fastest-run"), attr("points", svg_points(pts)),
                 attr("fill", "none"), attr("stroke", kFastest), attr("stroke-width", "1.2")});
  }
  for (const PlotFinding& f : d.findings) {
    if (!along.shows(f.posizione)) continue;
    const double x = along(f.posizione);
    // The message as the mark's description: the picture's one title stays its own.
    svg.open("g", {attr("class", "finding")});
    svg.text_element("desc", {}, f.code + ": " + f.message);
    // The tip points up to the place and the base stands on the strip's zero line; the code goes
    // just above the tip.
    const std::vector<SvgPoint> tri = {{x, top + h - 12.0}, {x - 5.0, top + h}, {x + 5.0, top + h}};
    svg.element("polygon", {attr("points", svg_points(tri)), attr("fill", kFinding)});
    svg.text_element("text",
                     {attr("x", x), attr("y", top + h - 14.0), attr("font-size", "9"),
                      attr("text-anchor", "middle"), attr("fill", kFinding)},
                     f.code);
    svg.close();
  }
}

// Fixes the speed scale, then draws from back to front: grid, slowdowns, limit, boards and last
// the fastest run with its findings. The order decides what stays visible where they overlap.
void draw_speeds(SvgWriter& svg, const RoutePlotData& d, const Along& along, const Rows& r) {
  // Taken over the whole route and not just the window, so every window of one route gets the same
  // speed scale. The slowdowns are included so that none rises above the top line.
  int32_t fastest = 0;
  for (const PlotRun& run : d.speeds) fastest = std::max(fastest, run.valore);
  for (const PlotRun& run : d.slowdowns) fastest = std::max(fastest, run.valore);
  const double step = nice_step(std::max(fastest, 20) / 4.0);
  // Rounded up to whole steps and never less than one step, so the scale is not zero even without
  // any runs. With a step of 50, a fastest value of 130 gives 150.
  const double top_speed = std::max(1.0, std::ceil(fastest / step)) * step;
  // The 12 px above the top grid line hold the triangles of the speed boards.
  const double top = r.speed_top + 12.0;
  const double h = r.speed_h - 12.0;
  const auto y = [&](double kmh) { return top + h * (top_speed - kmh) / top_speed; };

  svg.open("g", {attr("id", "profile-speed")});
  caption(svg, along.x0, r.speed_top - 4.0,
          "Speed limit (km/h), speed boards, slowdowns with their speed; the fastest run of the "
          "railway model and its findings");
  for (double v = 0.0; v <= top_speed + step / 2.0; v += step) {
    svg.element("line", {attr("x1", along.x0), attr("y1", y(v)), attr("x2", along.x0 + along.w),
                         attr("y2", y(v)), attr("stroke", kGrid), attr("stroke-width", "0.6")});
    side_label(svg, along.x0, y(v), format_fixed(v, 0) + " km/h");
  }
  // A slowdown is hatched from its speed down, and its speed stands above the hatching.
  for (const PlotRun& whole : d.slowdowns) {
    // The second test lets in what `meets` turns away: a slowdown that begins exactly at the
    // window's end, or one without length at its start.
    if (!along.meets(whole) && !along.shows(whole.inizio)) continue;
    const PlotRun run = along.cut(whole);
    const double x1 = along(run.inizio);
    // At least 3 px wide, so that a very short slowdown can still be seen in a long window.
    const double x2 = std::max(along(run.fine), x1 + 3.0);
    const double ys = y(run.valore);
    svg.element("rect",
                {attr("class", "slowdown"), attr("x", x1), attr("y", ys), attr("width", x2 - x1),
                 attr("height", top + h - ys), attr("fill", "url(#hatch)"),
                 attr("stroke", kSlowdown), attr("stroke-width", "0.8")});
    // The value is held at 10 px below the strip's top at the highest, so a fast slowdown does not
    // push it into the caption. The white stroke is painted before the fill and keeps the digits
    // readable over lines and hatching.
    svg.text_element(
        "text",
        {attr("class", "slowdown-speed"), attr("x", (x1 + x2) / 2.0),
         attr("y", std::max(ys - 5.0, r.speed_top + 10.0)), attr("font-size", "10"),
         attr("font-weight", "bold"), attr("text-anchor", "middle"), attr("fill", kSlowdown),
         attr("stroke", "#FFFFFF"), attr("stroke-width", "2.5"), attr("paint-order", "stroke")},
        std::to_string(run.valore) + " km/h");
  }
  // Two points for each run make the steps: 80 up to metre 500 and then 100 up to 900 gives (0,
  // 80), (500, 80), (500, 100), (900, 100), with the upright piece where the runs meet. This
  // depends on the runs being in order and without gaps.
  std::vector<SvgPoint> steps;
  for (const PlotRun& whole : d.speeds) {
    if (!along.meets(whole)) continue;
    const PlotRun run = along.cut(whole);
    steps.push_back({along(run.inizio), y(run.valore)});
    steps.push_back({along(run.fine), y(run.valore)});
  }
  svg.element("polyline",
              {attr("class", "speed-limit"), attr("points", svg_points(steps)),
               attr("fill", "none"), attr("stroke", kSpeed), attr("stroke-width", "2")});
  for (const PlotMark& m : d.boards) {
    if (!along.shows(m.posizione)) continue;
    const double x = along(m.posizione);
    const std::vector<SvgPoint> tri = {
        {x - 4.0, r.speed_top + 1.0}, {x + 4.0, r.speed_top + 1.0}, {x, r.speed_top + 9.0}};
    svg.element("polygon",
                {attr("class", "board"), attr("points", svg_points(tri)), attr("fill", kSpeed),
                 attr("stroke", "#000000"), attr("stroke-width", "0.6")});
  }
  // Called before the group is closed, so the run and the findings belong to the speed strip.
  draw_fastest_run(svg, d, along, top, h, top_speed);
  svg.close();
}

// Draws three thin strips, one below the other: the montagna spans as bars, the signals as rings
// and the stops as squares. Spans are cut to the window, while marks outside it are skipped.
void draw_bands(SvgWriter& svg, const RoutePlotData& d, const Along& along, const Rows& r) {
  svg.open("g", {attr("id", "profile-montagna")});
  side_label(svg, along.x0, r.montagna_top + r.montagna_h / 2.0, "montagna");
  svg.element("rect", {attr("x", along.x0), attr("y", r.montagna_top), attr("width", along.w),
                       attr("height", r.montagna_h), attr("fill", "none"), attr("stroke", kGrid)});
  for (const PlotRun& whole : d.montagna) {
    if (!along.meets(whole)) continue;
    const PlotRun run = along.cut(whole);
    const double x1 = along(run.inizio);
    // At least a pixel wide, so a short span does not vanish.
    const double x2 = std::max(along(run.fine), x1 + 1.0);
    svg.element("rect",
                {attr("class", "montagna"), attr("x", x1), attr("y", r.montagna_top),
                 attr("width", x2 - x1), attr("height", r.montagna_h), attr("fill", kMontagna)});
  }
  svg.close();

  // Written before the signal group opens, because inside it the text would inherit the white fill
  // and the coloured stroke.
  side_label(svg, along.x0, r.signal_top + r.signal_h / 2.0, "signals");
  svg.open("g", {attr("id", "profile-signals"), attr("fill", "#FFFFFF"), attr("stroke", kSignal),
                 attr("stroke-width", "1.4")});
  for (const PlotMark& m : d.signals) {
    if (!along.shows(m.posizione)) continue;
    svg.element("circle", {attr("class", "signal-mark"), attr("cx", along(m.posizione)),
                           attr("cy", r.signal_top + r.signal_h / 2.0), attr("r", "2.8")});
  }
  svg.close();

  svg.open("g", {attr("id", "profile-stops")});
  side_label(svg, along.x0, r.stop_top + r.stop_h / 2.0, "stops");
  for (const PlotMark& m : d.stops) {
    if (!along.shows(m.posizione)) continue;
    const double x = along(m.posizione);
    svg.element("rect", {attr("class", "stop"), attr("x", x - 3.0), attr("y", r.stop_top + 2.0),
                         attr("width", "6.00"), attr("height", "6.00"), attr("fill", kStation)});
  }
  svg.close();
}

// Splits the window into sections wherever the progressive restarts, marks each section's start
// with a bold value, and fills in ticks at round progressives, with a value where there is room.
void draw_km_axis(SvgWriter& svg, const RoutePlotData& d, const Along& along, const Rows& r) {
  // Sections: from 0 and from every reference start inside the route.
  // Sections of the window: from its start and from every reference start inside it.
  std::vector<int32_t> starts = {along.inizio};
  for (const KmReference& ref : d.references) {
    // Strict on both sides: the window's start is already in the list, and a reference at its end
    // would open a section without length.
    if (ref.inizio > along.inizio && ref.inizio < along.fine) starts.push_back(ref.inizio);
  }
  // Sorting comes first because `unique` removes only neighbouring duplicates; two equal starts
  // would make an empty section.
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());

  // Asks for about 64 px between ticks: 10000 m across 800 px starts from 800 m before rounding.
  // The lower bound of 1 keeps the whole-number step from becoming 0, which would divide by zero
  // below.
  const int64_t step =
      static_cast<int64_t>(std::max(1.0, nice_step(64.0 * (along.fine - along.inizio) / along.w)));
  const double y = r.axis_y;
  svg.open("g", {attr("id", "profile-km"), attr("font-size", "10"), attr("text-anchor", "middle")});
  // Level with the axis line, clear of the first progressive below it.
  side_label(svg, along.x0, y, "km");
  svg.element("line", {attr("x1", along.x0), attr("y1", y), attr("x2", along.x0 + along.w),
                       attr("y2", y), attr("stroke", "#000000"), attr("stroke-width", "1")});
  double last_label = -1e9;
  for (size_t i = 0; i < starts.size(); ++i) {
    const int64_t a = starts[i];
    const int64_t b = i + 1 < starts.size() ? starts[i + 1] : along.fine;
    // Within a section the progressive is the route metre plus this constant. A section from metre
    // 5200 with progressive 91000 has the offset 85800, so progressive 92000 lies at metre 6200.
    const int64_t offset = kilometric_progressive(d.references, a) - a;
    const double xa = along(static_cast<double>(a));
    if (a > along.inizio) {
      // A new reference: the progressive restarts here.
      svg.element("line", {attr("class", "section-start"), attr("x1", xa), attr("y1", r.height_top),
                           attr("x2", xa), attr("y2", y), attr("stroke", "#000000"),
                           attr("stroke-width", "0.8"), attr("stroke-dasharray", "4 3")});
    }
    svg.element("line", {attr("x1", xa), attr("y1", y), attr("x2", xa), attr("y2", y + 9.0),
                         attr("stroke", "#000000"), attr("stroke-width", "1.4")});
    svg.text_element(
        "text",
        {attr("class", "km"), attr("x", xa), attr("y", y + 20.0), attr("font-weight", "bold")},
        km_text(a + offset));
    last_label = xa;
    // Starts at the first multiple strictly after the section's start, which has its own mark.
    // From progressive -500 with a step of 1000 that is k = 0; rounding towards zero would give 1
    // and miss the zero mark.
    for (int64_t k = floor_div(a + offset, step) + 1;; ++k) {
      const int64_t p = k * step - offset;
      // The section's end is left out, as the next section or the closing mark of the axis draws
      // it.
      if (p >= b) break;
      const double x = along(static_cast<double>(p));
      const double next = along(static_cast<double>(b));
      svg.element("line", {attr("x1", x), attr("y1", y), attr("x2", x), attr("y2", y + 5.0),
                           attr("stroke", "#000000"), attr("stroke-width", "0.8")});
      // Every tick is drawn, but a value only where it keeps 34 px from the last value written and
      // from the section's end, whose own value is always written.
      if (x - last_label >= 34.0 && next - x >= 34.0) {
        svg.text_element("text", {attr("class", "km"), attr("x", x), attr("y", y + 20.0)},
                         km_text(k * step));
        last_label = x;
      }
    }
  }
  // The axis ends at the route length, with the progressive there.
  const double xe = along(along.fine);
  svg.element("line", {attr("x1", xe), attr("y1", y), attr("x2", xe), attr("y2", y + 9.0),
                       attr("stroke", "#000000"), attr("stroke-width", "1.4")});
  // Anchored at its end, against the group's middle, so that the text does not run past the strips
  // on the right.
  svg.text_element(
      "text", {attr("class", "km"), attr("x", xe), attr("y", y + 20.0), attr("text-anchor", "end")},
      km_text(kilometric_progressive(d.references, along.fine)));
  svg.close();
}

// Places the upright names below the axis in two passes over their pixel positions, then draws for
// each station a faint line through the strips, a bent leader and the name.
void draw_station_names(SvgWriter& svg, const RoutePlotData& d, const Along& along, const Rows& r) {
  std::vector<const PlotStation*> shown;
  for (const PlotStation& s : d.stations) {
    if (along.shows(s.posizione)) shown.push_back(&s);
  }
  const size_t n = shown.size();
  std::vector<double> at(n);
  std::vector<double> label(n);
  for (size_t i = 0; i < n; ++i) at[i] = along(shown[i]->posizione);
  // Spread the names so that none covers its neighbour; a leader joins each to its place.
  for (size_t i = 0; i < n; ++i)
    label[i] = i == 0 ? at[i] : std::max(at[i], label[i - 1] + kLabelGap);
  // The second pass goes back from the right edge and moves names left where needed. With the edge
  // at 100, places 80, 95 and 97 become 80, 95 and 106 after the first pass and 78, 89 and 100
  // after this one.
  for (size_t i = n; i-- > 0;) {
    const double limit = i + 1 < n ? label[i + 1] - kLabelGap : along.x0 + along.w;
    label[i] = std::min(label[i], limit);
  }
  svg.open("g", {attr("id", "profile-stations")});
  for (size_t i = 0; i < n; ++i) {
    svg.element("line", {attr("x1", at[i]), attr("y1", r.height_top + 18.0), attr("x2", at[i]),
                         attr("y2", r.stop_top + r.stop_h), attr("stroke", kStation),
                         attr("stroke-width", "0.5"), attr("stroke-opacity", "0.5")});
    // The leader starts below the kilometre values, drops 3 px straight down and then slants to
    // the name's shifted place.
    const std::vector<SvgPoint> leader = {
        {at[i], r.axis_y + 24.0}, {at[i], r.axis_y + 27.0}, {label[i], r.names_top - 4.0}};
    svg.element("polyline", {attr("points", svg_points(leader)), attr("fill", "none"),
                             attr("stroke", kStation), attr("stroke-width", "0.6")});
    // After the turn the letters lie to the left of their baseline, so 3.5 px to the right centres
    // them under the leader. The end anchor makes names of different length all finish level at
    // names_top and hang down from there.
    const double x = label[i] + 3.5;
    const double y = r.names_top;
    svg.text_element(
        "text",
        {attr("class", "station-name"), attr("x", x), attr("y", y), attr("font-size", "10"),
         attr("text-anchor", "end"),
         attr("transform", "rotate(-90 " + format_fixed(x) + " " + format_fixed(y) + ")")},
        shown[i]->nome);
  }
  svg.close();
}

}  // namespace

// Works out the rows and the scale along the route once and hands both to each strip, so that one
// metre has the same x in all of them. The names come last, so their station lines run over the
// strips.
void draw_profile(SvgWriter& svg, const RoutePlotData& d, const Rect& area) {
  const Rows r = rows_of(area);
  // Besides the label room on the left, 12 px stay free on the right: an area 990 px wide leaves
  // 900 px for the strips.
  const Along along{area.x + kAxisRoom, area.w - kAxisRoom - 12.0, d.window.inizio, d.window.fine};
  svg.open("g", {attr("id", "profile")});
  svg.text_element("text",
                   {attr("x", area.x), attr("y", area.y - 8.0), attr("font-size", "15"),
                    attr("font-weight", "bold")},
                   "Profile along the route, " + std::to_string(d.window.inizio) + " to " +
                       std::to_string(d.window.fine) + " m");
  draw_heights(svg, d, along, r);
  draw_speeds(svg, d, along, r);
  draw_bands(svg, d, along, r);
  draw_km_axis(svg, d, along, r);
  draw_station_names(svg, d, along, r);
  svg.close();
}

}  // namespace compila::plot
