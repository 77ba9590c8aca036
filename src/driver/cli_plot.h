// The `plot` subcommand: one SVG picture (plan view and profile) of the built-in scenario,
// of two source texts, or of the three binary files a compile wrote. Nothing is written when
// an input is missing or damaged or a status was recorded. The way it takes a scenario is
// shared with the other commands that show one (`view`).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/route_tables.h"
#include "driver/cli_shared.h"
#include "inspect/decoded_scenario.h"

namespace compila {

// Where a shown scenario comes from: two texts compiled as by compile, the folder of the
// three binary files, or, with neither, the built-in scenario.
struct ScenarioInputs {
  std::optional<std::string> linea_txt;  // with treno_txt: compile these two texts
  std::optional<std::string> treno_txt;
  std::optional<std::string> da_binari;  // the folder of the three binary files
  GivenNames nomi;
};

// Adds LINE TRAIN, --from-binaries, --linea and --treno to `sub`.
void add_scenario_inputs(CLI::App& sub, ScenarioInputs& in);

struct LoadedScenario {
  RouteTables t;
  std::shared_ptr<const FileTrack> geometry;  // from a geometry file, read as a track
  CheckedNames nomi;
  std::vector<CommandInput> inputs;  // the files it was read from: none for the built-in one
};

// The tables of the scenario the inputs name. A compilation that records a status or stops,
// or a missing or damaged file, is refused with `refusal`, a message whose "{1}" takes the
// reason ("no picture: {1}"); the statuses are told on the error stream first.
LoadedScenario load_scenario(const ScenarioInputs& in, CommandContext& c, std::string_view refusal);

// A scenario shown in one file. The output folder is held first, as long as this lives; then
// the scenario is loaded as load_scenario does, and the file is `uscita` or, by default, named
// after the scenario with `estensione` (".svg") in the current folder. A file that would
// replace an input is refused.
struct ShownScenario {
  ShownScenario(const ScenarioInputs& in, const std::optional<std::string>& uscita,
                std::string_view estensione, CommandContext& c, std::string_view refusal);

  OutputFolder cartella;
  LoadedScenario scenario;
  std::string path;
};

// The three binary files in `cartella`, named after `nomi`: the cells and the table decoded,
// the geometry file checked and read as a track.
DecodedScenario tables_from_binaries(const std::string& cartella, const CheckedNames& nomi,
                                     FileSystem& fs);

CommandRun setup_plot(CLI::App& sub);

}  // namespace compila
