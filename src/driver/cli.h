// The command line of compila_scenario: subcommands compile, check, sources and dump, with
// --help and --version. Its parser stays in the front end; the core never sees it.
#pragma once

#include <chrono>
#include <ostream>

#include "driver/run.h"
#include "platform/file_system.h"

namespace compila {

// Parses the arguments and runs the subcommand. Exit codes: 0 done, 1 refused or a status
// recorded, 2 a command line that cannot be understood (the usage goes to `err`). Output that
// cannot be written to `out` is told on `err` and is never a success. A command that writes
// into a folder waits at most `folder_wait` for another run that holds it.
int run_command_line(int argc, const char* const* argv, FileSystem& fs, std::ostream& out,
                     std::ostream& err, std::chrono::milliseconds folder_wait = kFolderWait);

}  // namespace compila
