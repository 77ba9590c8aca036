// Sizes, colours and small helpers shared by the two panels of a route picture. The colours
// are the Okabe-Ito set, told apart in print and by colour-blind readers; every mark also
// differs in shape, so the picture reads in grey too.
#pragma once

#include <string>

#include "inspect/route_plot_data.h"
#include "inspect/svg_writer.h"

namespace compila::plot {

inline constexpr double kWidth = 1600.0;
inline constexpr double kHeight = 1700.0;

struct Rect {
  double x = 0.0;
  double y = 0.0;
  double w = 0.0;
  double h = 0.0;
};

inline constexpr const char* kTrack = "#000000";
inline constexpr const char* kStation = "#0072B2";
inline constexpr const char* kSignal = "#CC79A7";
inline constexpr const char* kHeightFill = "#D9D9D9";
inline constexpr const char* kHeightLine = "#555555";
inline constexpr const char* kSpeed = "#E69F00";
inline constexpr const char* kSlowdown = "#D55E00";
inline constexpr const char* kMontagna = "#009E73";
inline constexpr const char* kGrid = "#CCCCCC";
inline constexpr const char* kFastest = "#56B4E9";
inline constexpr const char* kFinding = "#D00000";

// The smallest of 1, 2, 5 times a power of ten that is at least `raw` (raw > 0).
double nice_step(double raw);

// A scale length as text: "500 m", "20 km", "2.5 km".
std::string metres_text(double metres);

// Integer text of a signed value with an explicit sign for positive ones: "+6", "0", "-3".
std::string signed_text(int32_t value);

void draw_plan(SvgWriter& svg, const RoutePlotData& d, const Rect& area);
void draw_profile(SvgWriter& svg, const RoutePlotData& d, const Rect& area);
// The legend, its entries left to right and wrapping into rows; returns nothing.
void draw_legend(SvgWriter& svg, const Rect& area);

}  // namespace compila::plot
