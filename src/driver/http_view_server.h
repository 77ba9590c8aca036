// `view --serve`'s server: the route viewer served on the loopback interface while the author
// edits. The page follows the two texts: each time one is saved it is compiled again and the
// page is told (Server-Sent Events), loads the new drawing and keeps its zoom, its place and
// its kept cell; a text with errors keeps the last good drawing and shows the errors over it.
// It needs cpp-httplib, and lives in the viewer server program alone (see view_server.h).
#pragma once

#include "driver/cli_plot.h"

namespace compila {

// Serves the texts `in` names until Ctrl-C or until their folder goes away; prints the
// page's address first. Refused when the first compilation records a status.
int serve_view_here(const ScenarioInputs& in, CommandContext& c);

}  // namespace compila
