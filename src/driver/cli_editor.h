// The subcommands for the author's editor: `lsp`, the language server on standard input and
// output, and `fmt`, the canonical layout of texts on disk (see cli_shared.h).
#pragma once

#include "driver/cli_shared.h"

namespace compila {

// `lsp`: serves one editor until it sends exit.
CommandRun setup_lsp(CLI::App& sub);

// `fmt FILE... [--check]`: rewrites each text in the canonical layout, when that keeps every
// compiled byte; with --check writes nothing and exits 1 when a text would change.
CommandRun setup_fmt(CLI::App& sub);

}  // namespace compila
