// The `plot` subcommand: one SVG picture (plan view and profile) of the built-in scenario,
// of two source texts, or of the three binary files a compile wrote.
#pragma once

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "compiler/route_tables.h"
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
  std::optional<std::string> da_km;   // the stretch drawn: kilometres or a progressive
  std::optional<std::string> a_km;
};

// Adds the subcommand and its options to `app`, filling `o` when parsed.
CLI::App* aggiungi_plot(CLI::App& app, OpzioniPlot& o);

// Adds LINE TRAIN, --from-binaries, --linea and --treno, the scenario's inputs, to `sub`.
void opzioni_scenario(CLI::App& sub, OpzioniPlot& o);

// The scenario named by the inputs of `o` cannot be had; the message says why.
class ScenarioRifiutato : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScenarioScelto {
  RouteTables tabelle;
  std::string linea;  // UTF-8, for the default file name
  std::string treno;
};

// The tables of the built-in scenario, of two texts compiled as by compile, or of the three
// binary files, as plot takes them; `prodotto` names what is not made on a refusal
// ("picture"). A recorded status is reported on `err` line by line before the refusal.
ScenarioScelto carica_scenario(const OpzioniPlot& o, FileSystem& fs, std::ostream& err,
                               std::string_view prodotto = "picture");

// Exit code 0 when the picture was written, 1 when an input is missing or damaged, a status
// was recorded or the file cannot be written; nothing is written then.
int comando_plot(const OpzioniPlot& o, FileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace compila
