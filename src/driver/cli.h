// The command line of compila_scenario: subcommands compile, check, sources and dump, with
// --help and --version. Its parser stays in the front end; the core never sees it.
#pragma once

#include <ostream>

#include "platform/file_system.h"

namespace compila {

// Parses the arguments and runs the subcommand. Exit codes: 0 done, 1 refused or a status
// recorded, 2 a command line that cannot be understood (the usage goes to `err`).
int esegui_riga_di_comando(int argc, const char* const* argv, FileSystem& fs, std::ostream& out,
                           std::ostream& err);

}  // namespace compila
