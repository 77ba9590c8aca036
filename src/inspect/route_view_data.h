// What the route viewer page carries, as JSON: the drawing data of the route picture (track,
// profile runs and marks, stations, captions, kilometre references), and the route cells and
// the table decoded from their binary records exactly as `dump --json` shows them.
#pragma once

#include <string>

#include "compiler/route_tables.h"
#include "inspect/route_plot_data.h"
#include "platform/file_system.h"

namespace compila {

// The track points a viewer needs to draw the plan view down to this many metres of detail.
inline constexpr double kViewTrackTolerance = 0.25;

// The drawing data: one JSON object (see the page's script for how it is read).
void write_route_view_json(ByteSink& out, const RouteTables& t, const RoutePlotData& d);
std::string route_view_json(const RouteTables& t, const RoutePlotData& d);

// The cells and the table as `dump --json` prints them for the ".dat" and ".sim" files that
// these tables give: written to their records and read back by the same decoder.
void write_route_view_cells_json(ByteSink& out, const RouteTables& t);
void write_route_view_table_json(ByteSink& out, const RouteTables& t);
std::string route_view_cells_json(const RouteTables& t);
std::string route_view_table_json(const RouteTables& t);

// JSON text made safe to sit inside an HTML script element: every '<' becomes \u003c, which
// only strings can hold, so the text reads back as the same JSON.
std::string json_per_html(std::string json);

}  // namespace compila
