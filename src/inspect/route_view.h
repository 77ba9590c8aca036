// The route viewer: one self-contained HTML page of a compiled scenario, with the plan view
// and the profile linked for pan and zoom, the stations, a search and the decoded route cell
// under the pointer. Scripts, styles and data are all inside the page; it asks for nothing.
#pragma once

#include <string>

#include "compiler/route_tables.h"
#include "platform/file_system.h"

namespace compila {

// The page of the tables. Throws PlotError when the tables cannot give one (as for a picture).
std::string route_view_html(const RouteTables& t);

// Builds the page and then replaces the file at `path` with it: PlotError before anything is
// written, FileError from the file system.
void write_route_view(FileSystem& fs, const std::string& path, const RouteTables& t);

}  // namespace compila
