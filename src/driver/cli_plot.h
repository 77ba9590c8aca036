// The `plot` subcommand: one SVG picture (plan view and profile) of the built-in scenario,
// of two source texts, or of the three binary files a compile wrote.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/file_system.h"

namespace CLI {
class App;
}

namespace compila {

struct OpzioniPlot {
  std::optional<std::string> linea_txt;  // with treno_txt: compile these two texts
  std::optional<std::string> treno_txt;
  std::optional<std::string> da_binari;   // the folder of the three binary files
  std::optional<std::string> nome_linea;  // UTF-8
  std::optional<std::string> nome_treno;
  std::optional<std::string> uscita;  // the SVG file; by default named after the scenario
};

// Adds the subcommand and its options to `app`, filling `o` when parsed.
CLI::App* aggiungi_plot(CLI::App& app, OpzioniPlot& o);

// Exit code 0 when the picture was written, 1 when an input is missing or damaged, a status
// was recorded or the file cannot be written; nothing is written then.
int comando_plot(const OpzioniPlot& o, FileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace compila
