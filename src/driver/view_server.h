// `view --serve`. The server needs cpp-httplib, which Debian builds only as a shared library
// pulling OpenSSL, zlib and brotli: loading them would cost every other command of the
// program. So the server is a program of its own, compila_scenario_serve, kept beside this
// one; `view --serve` hands the whole run to it (same process, same arguments, same exit
// status). That program, and the tests, join the server in here instead.
#pragma once

#include <string>

#include "driver/cli_plot.h"

namespace compila {

using ViewServer = int (*)(const ScenarioInputs& in, CommandContext& c);

// Makes `serve_view` serve in this process with `server`.
void join_view_server(ViewServer server);

// The name of the viewer server program, in the folder of this program.
extern const char* const kViewServerProgram;

// Serves the texts `in` names: here when a server is joined in, otherwise through the viewer
// server program (which never comes back here). Refused, and nothing started, when that
// program is missing, and always on Windows.
int serve_view(const ScenarioInputs& in, CommandContext& c);

}  // namespace compila
