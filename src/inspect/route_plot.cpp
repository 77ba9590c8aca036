/*
 * Turns collected route data into one SVG page: a heading, the plan, the profile and a legend. The
 * public functions come in two forms, one returning text and one replacing a file, and both end in
 * draw_picture, so the same data is drawn by the same steps. Overloads that take tables first
 * collect the data and, where a stretch is given, narrow it. Collection and narrowing come before
 * the file system is called, so their errors leave the target file alone.
 */
#include "inspect/route_plot.h"

#include <cmath>

#include "inspect/route_plot_style.h"
#include "inspect/svg_writer.h"

namespace compila {

namespace plot {

// Rounds a raw axis step up to 1, 2 or 5 times a power of ten. For 30 the power is 10 and the
// candidates 10, 20 and 50 give 50; for 7 none of 1, 2 and 5 is enough, so the next power gives
// 10.
double nice_step(double raw) {
  // Written as a negated comparison so that NaN is caught along with zero and negative values; the
  // logarithm below needs a positive finite number.
  if (!(raw > 0.0) || !std::isfinite(raw)) return 1.0;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (;;) {
    for (double m : {1.0, 2.0, 5.0}) {
      // The small tolerance keeps a value that rounding has put just above a candidate from
      // jumping to the next one.
      if (m * power >= raw * (1.0 - 1e-12)) return m * power;
    }
    power *= 10.0;
  }
}

// Whole kilometres get no decimal and others get one: 20000 gives "20 km" and 1500 gives "1.5 km".
std::string metres_text(double metres) {
  if (metres < 1000.0) return format_fixed(metres, 0) + " m";
  const double km = metres / 1000.0;
  return format_fixed(km, km == std::floor(km) ? 0 : 1) + " km";
}

// Only positive values need a sign added: 6 gives "+6", while 0 stays "0" and -4 already has its
// minus.
std::string signed_text(int32_t value) {
  std::string text = std::to_string(value);
  if (value > 0) text.insert(text.begin(), '+');
  return text;
}

namespace {

// The swatch is a plain function pointer, so the lambdas in the table cannot capture anything;
// what they need comes in as arguments.
struct LegendEntry {
  const char* what;
  void (*swatch)(SvgWriter&, double x, double y);  // y is the text's middle
};

void line_swatch(SvgWriter& svg, double x, double y, const char* colour, const char* width) {
  svg.element("line", {attr("x1", x), attr("y1", y), attr("x2", x + 22.0), attr("y2", y),
                       attr("stroke", colour), attr("stroke-width", width)});
}

// Entries are drawn in this order. A swatch has to stay within the 22 units right of x, because
// draw_legend starts the label at x + 28.
const LegendEntry kLegend[] = {
    {"track (plan view)",
     [](SvgWriter& s, double x, double y) { line_swatch(s, x, y, kTrack, "1.8"); }},
    {"station",
     [](SvgWriter& s, double x, double y) {
       s.element("rect", {attr("x", x + 8.0), attr("y", y - 3.0), attr("width", "6.00"),
                          attr("height", "6.00"), attr("fill", kStation)});
     }},
    {"signal",
     [](SvgWriter& s, double x, double y) {
       s.element("circle",
                 {attr("cx", x + 11.0), attr("cy", y), attr("r", "3.2"), attr("fill", "#FFFFFF"),
                  attr("stroke", kSignal), attr("stroke-width", "1.8")});
     }},
    {"height from the gradients, m",
     [](SvgWriter& s, double x, double y) {
       s.element("rect", {attr("x", x), attr("y", y - 5.0), attr("width", "22.00"),
                          attr("height", "10.00"), attr("fill", kHeightFill)});
       line_swatch(s, x, y - 5.0, kHeightLine, "1.4");
     }},
    {"gradient, \u2030 (per mille)",
     [](SvgWriter& s, double x, double y) {
       s.text_element("text",
                      {attr("x", x + 11.0), attr("y", y + 3.0), attr("font-size", "9"),
                       attr("text-anchor", "middle"), attr("fill", kHeightLine)},
                      "+6");
     }},
    {"speed limit, km/h",
     [](SvgWriter& s, double x, double y) { line_swatch(s, x, y, kSpeed, "2"); }},
    {"speed board",
     [](SvgWriter& s, double x, double y) {
       const std::vector<SvgPoint> tri = {
           {x + 7.0, y - 4.0}, {x + 15.0, y - 4.0}, {x + 11.0, y + 4.0}};
       s.element("polygon", {attr("points", svg_points(tri)), attr("fill", kSpeed),
                             attr("stroke", "#000000"), attr("stroke-width", "0.6")});
     }},
    {"slowdown, with its speed",
     [](SvgWriter& s, double x, double y) {
       // The fill refers to the pattern with id "hatch" that draw_picture defines, so this swatch
       // depends on that definition being in the same document.
       s.element("rect", {attr("x", x + 4.0), attr("y", y - 6.0), attr("width", "14.00"),
                          attr("height", "12.00"), attr("fill", "url(#hatch)"),
                          attr("stroke", kSlowdown), attr("stroke-width", "0.8")});
     }},
    {"montagna span",
     [](SvgWriter& s, double x, double y) {
       s.element("rect", {attr("x", x), attr("y", y - 5.0), attr("width", "22.00"),
                          attr("height", "10.00"), attr("fill", kMontagna)});
     }},
    {"station stop",
     [](SvgWriter& s, double x, double y) {
       s.element("rect", {attr("x", x + 8.0), attr("y", y - 3.0), attr("width", "6.00"),
                          attr("height", "6.00"), attr("fill", kStation)});
     }},
    {"fastest run, km/h",
     [](SvgWriter& s, double x, double y) { line_swatch(s, x, y, kFastest, "1.2"); }},
    {"railway finding",
     [](SvgWriter& s, double x, double y) {
       const std::vector<SvgPoint> tri = {
           {x + 11.0, y - 6.0}, {x + 6.0, y + 6.0}, {x + 16.0, y + 6.0}};
       s.element("polygon", {attr("points", svg_points(tri)), attr("fill", kFinding)});
     }},
    {"new kilometre reference",
     [](SvgWriter& s, double x, double y) {
       s.element("line", {attr("x1", x + 11.0), attr("y1", y - 7.0), attr("x2", x + 11.0),
                          attr("y2", y + 7.0), attr("stroke", "#000000"),
                          attr("stroke-width", "0.8"), attr("stroke-dasharray", "4 3")});
     }},
};

}  // namespace

// Places the entries from left to right and starts a new row, 22 units lower, when the next one
// would pass the right edge. With the width of 1520 that draw_picture gives, the first break falls
// before "fastest run, km/h".
void draw_legend(SvgWriter& svg, const Rect& area) {
  svg.open("g", {attr("id", "legend"), attr("font-size", "11")});
  svg.text_element("text", {attr("x", area.x), attr("y", area.y), attr("font-weight", "bold")},
                   "Legend");
  svg.text_element("text", {attr("x", area.x + 60.0), attr("y", area.y)},
                   "km axis: kilometric progressive (position + offset of the reference in force)");
  double x = area.x;
  double y = area.y + 22.0;
  for (const LegendEntry& e : kLegend) {
    // Width of the text guessed at 6.2 px a character at this size.
    const double width = 28.0 + 6.2 * static_cast<double>(std::string_view(e.what).size()) + 22.0;
    // The test comes before drawing, so an entry is moved whole to the next row. For "station" the
    // width is 28 + 6.2 * 7 + 22 = 93.4.
    if (x + width > area.x + area.w) {
      x = area.x;
      y += 22.0;
    }
    e.swatch(svg, x, y);
    // SVG text is placed by its baseline, so it goes 4 units below the middle line that the swatch
    // uses.
    svg.text_element("text", {attr("x", x + 28.0), attr("y", y + 4.0)}, e.what);
    x += width;
  }
  svg.close();
}

}  // namespace plot

namespace {

// The picture, into `sink` as it is drawn, or handed over as text without one.
std::string draw_picture(const RoutePlotData& d, ByteSink* sink) {
  using namespace plot;
  SvgWriter svg(kWidth, kHeight, {attr("font-family", "sans-serif")}, sink);
  // The hatch pattern is defined once here and used by id for the slowdowns; renaming the id means
  // changing each "url(#hatch)" too.
  svg.open("defs");
  svg.open("pattern",
           {attr("id", "hatch"), attr("width", "6"), attr("height", "6"),
            attr("patternUnits", "userSpaceOnUse"), attr("patternTransform", "rotate(45)")});
  svg.element("rect", {attr("width", "6"), attr("height", "6"), attr("fill", "#FBE3D3")});
  svg.element("line", {attr("x1", "0"), attr("y1", "0"), attr("x2", "0"), attr("y2", "6"),
                       attr("stroke", kSlowdown), attr("stroke-width", "2")});
  svg.close();
  svg.close();
  // SVG paints in document order, so the white background has to come before everything visible.
  svg.element("rect", {attr("width", "100%"), attr("height", "100%"), attr("fill", "#FFFFFF")});
  std::string title = d.nome_linea.empty() ? "Route" : d.nome_linea;
  if (!d.nome_treno.empty()) title += ", train " + d.nome_treno;
  svg.text_element("title", {}, title);
  // The counts and the length are those of the whole route even for a narrowed picture, since
  // narrowing changes the window alone. The "drawn from" part is added when the window differs
  // from 0 to the route length.
  svg.text_element(
      "text",
      {attr("x", "40"), attr("y", "30"), attr("font-size", "20"), attr("font-weight", "bold")},
      title + ": " + std::to_string(d.stations.size()) + " stations, " +
          std::to_string(d.signals.size()) + " signals, " + metres_text(d.length) + " of route" +
          (d.window.inizio == 0 && d.window.fine == d.length
               ? std::string()
               : ", drawn from " + std::to_string(d.window.inizio) + " to " +
                     std::to_string(d.window.fine) + " m"));
  // The three areas are stacked on one page: the plan takes y from 70 to 900, the profile from 936
  // to 1536, and the legend starts at 1622. Growing one means moving those below it.
  draw_plan(svg, d, {40.0, 70.0, 1520.0, 830.0});
  draw_profile(svg, d, {40.0, 936.0, 1520.0, 600.0});
  draw_legend(svg, {40.0, 1622.0, 1520.0, 70.0});
  return svg.finish();
}

}  // namespace

// The returned string is ignored here, because with a sink the picture goes out through it while
// being drawn.
void write_route_plot(FileSystem& fs, const std::string& path, const RoutePlotData& d) {
  fs.replace(path, [&](ByteSink& sink) { draw_picture(d, &sink); });
}

std::string route_plot_svg(const RoutePlotData& d) {
  return draw_picture(d, nullptr);
}

std::string route_plot_svg(const RouteTables& t) {
  return route_plot_svg(collect_plot_data(t));
}

// Narrowing works on a freshly collected copy, so the tables are left unchanged and the same
// tables can give several stretches.
std::string route_plot_svg(const RouteTables& t, PlotWindow w) {
  RoutePlotData d = collect_plot_data(t);
  narrow_plot(d, w);
  return route_plot_svg(d);
}

void write_route_plot(FileSystem& fs, const std::string& path, const RouteTables& t) {
  // Whatever the tables cannot give is refused before the file is touched.
  write_route_plot(fs, path, collect_plot_data(t));
}

// A bad stretch throws in narrow_plot, before the file is opened for replacement.
void write_route_plot(FileSystem& fs, const std::string& path, const RouteTables& t, PlotWindow w) {
  RoutePlotData d = collect_plot_data(t);
  narrow_plot(d, w);
  write_route_plot(fs, path, d);
}

}  // namespace compila
