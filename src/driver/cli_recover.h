// The `recover` subcommand: the line and train texts that compile back to the three binary
// files of a scenario, for a scenario whose texts are lost; the scenario is the one in the
// folder, unless --linea and --treno name another. Exit code 0 when the texts compile back
// to the very same files; 1 when recover found no text for some part (the texts are still
// written unless --strict), an input is missing or damaged, or a text exists and --force
// was not given.
#pragma once

#include "driver/cli_shared.h"

namespace compila {

CommandRun setup_recover(CLI::App& sub);

}  // namespace compila
