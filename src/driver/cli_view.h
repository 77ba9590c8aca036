// The `view` subcommand: one self-contained HTML page (the route viewer) of the built-in
// scenario, of two source texts, or of the three binary files a compile wrote.
#pragma once

#include "driver/cli_shared.h"

namespace compila {

// Exit code 0 when the page was written; an input that is missing or damaged, a recorded
// status or a file that cannot be written is refused, and nothing is written then.
CommandRun setup_view(CLI::App& sub);

}  // namespace compila
