// The subcommands compile, check, sources and dump. Each adds its options to its subcommand
// and gives what runs it (see cli_shared.h).
#pragma once

#include "driver/cli_shared.h"

namespace compila {

// `compile LINE TRAIN`: the compilation of the built-in run, on the author's texts, and the
// three binary files (two with --no-geometry).
CommandRun setup_compile(CLI::App& sub);

// `check LINE TRAIN`: the same compilation; nothing is written.
CommandRun setup_check(CLI::App& sub);

// `sources`: the built-in line and train texts, as the run writes them.
CommandRun setup_sources(CLI::App& sub);

// `dump FILE`: a binary file as readable text or JSON.
CommandRun setup_dump(CLI::App& sub);

}  // namespace compila
