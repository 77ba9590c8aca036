// The `plot` subcommand: one SVG picture (plan view and profile) of the built-in scenario,
// of two source texts, or of the three binary files a compile wrote. Nothing is written when
// an input is missing or damaged or a status was recorded.
#pragma once

#include "driver/cli_shared.h"

namespace compila {

CommandRun setup_plot(CLI::App& sub);

}  // namespace compila
