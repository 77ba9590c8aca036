// Route pictures: one SVG of a compiled scenario, with the plan view of its geometry and the
// profile along the route. The same tables give the same bytes.
#pragma once

#include <string>

#include "compiler/route_tables.h"
#include "inspect/route_plot_data.h"
#include "platform/file_system.h"

namespace compila {

// The picture of the tables as SVG text. Throws PlotError when the tables cannot give one.
std::string route_plot_svg(const RouteTables& t);
std::string route_plot_svg(const RoutePlotData& d);
// The picture of one stretch of the route only.
std::string route_plot_svg(const RouteTables& t, PlotWindow w);

// Draws the picture and then replaces the file at `path` with it, so that a failure leaves
// no partial picture: PlotError before anything is written, FileError from the file system.
void write_route_plot(FileSystem& fs, const std::string& path, const RouteTables& t);
void write_route_plot(FileSystem& fs, const std::string& path, const RouteTables& t, PlotWindow w);
// The picture of content already collected, and narrowed where it should be.
void write_route_plot(FileSystem& fs, const std::string& path, const RoutePlotData& d);

}  // namespace compila
