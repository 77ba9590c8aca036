// The route viewer: one self-contained HTML page of a compiled scenario, with the plan view
// and the profile linked for pan and zoom, the stations, a search and the decoded route cell
// under the pointer. Scripts, styles and data are all inside the page; it asks for nothing.
#pragma once

#include <string>

#include "compiler/route_tables.h"
#include "inspect/route_plot_data.h"
#include "platform/file_system.h"

namespace compila {

// What a page carries beside the tables: where its parts were written (the JSON of
// route_view_sources_json, "null" when the scenario came from binary files) and whether a
// server serves it, which lets it follow the texts as they are saved.
struct ViewPage {
  std::string sources_json = "null";
  bool served = false;
};

// The page of the tables. Throws PlotError when the tables cannot give one (as for a picture).
std::string route_view_html(const RouteTables& t, const ViewPage& page = {});

// What a served page loads when the texts change: {"data","cells","table","sources"}, each as
// the page carries it.
std::string route_view_scenario_json(const RouteTables& t, const std::string& sources_json);

// Builds the page and then replaces the file at `path` with it: PlotError before anything is
// written, FileError from the file system.
void write_route_view(FileSystem& fs, const std::string& path, const RouteTables& t,
                      const ViewPage& page = {});
// The same with the content collected already (from the track of a geometry file).
void write_route_view(FileSystem& fs, const std::string& path, const RouteTables& t,
                      const RoutePlotData& d, const ViewPage& page = {});

}  // namespace compila
