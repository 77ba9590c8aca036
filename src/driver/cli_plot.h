// The `plot` subcommand: one SVG picture (plan view and profile) of the built-in scenario,
// of two source texts, or of the three binary files a compile wrote.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "base/file_names.h"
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

// The three binary files of a compiled scenario in `cartella`, named as --from-binaries
// names them: after `linea` and `treno`, or the built-in names when not given; with the
// names' Windows-1252 forms, which the files hold. Throws std::invalid_argument with the
// reason when a name is refused.
struct FileCompilati {
  FileNames nomi;
  std::string linea_cp1252;
  std::string treno_cp1252;
};
FileCompilati file_compilati(const std::string& cartella, const std::optional<std::string>& linea,
                             const std::optional<std::string>& treno);

// Adds the subcommand and its options to `app`, filling `o` when parsed.
CLI::App* aggiungi_plot(CLI::App& app, OpzioniPlot& o);

// Exit code 0 when the picture was written, 1 when an input is missing or damaged, a status
// was recorded or the file cannot be written; nothing is written then.
int comando_plot(const OpzioniPlot& o, FileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace compila
