// The `view` subcommand: one self-contained HTML page (the route viewer) of the built-in
// scenario, of two source texts, or of the three binary files a compile wrote.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "driver/cli_plot.h"
#include "platform/file_system.h"

namespace CLI {
class App;
}

namespace compila {

struct OpzioniView {
  OpzioniPlot scenario;               // the inputs, as plot takes them
  std::optional<std::string> uscita;  // the HTML file; by default named after the scenario
};

CLI::App* aggiungi_view(CLI::App& app, OpzioniView& o);

// Exit code 0 when the page was written, 1 when an input is missing or damaged, a status was
// recorded or the file cannot be written; nothing is written then.
int comando_view(const OpzioniView& o, FileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace compila
