// The `documents` subcommand: the train sheet, the slowdown order and the notes of a scenario
// (two texts, the three binary files, or the built-in scenario), drawn from its data; with
// --html one printable page holding all three instead.
#pragma once

#include <string>

#include "base/file_names.h"
#include "compiler/route_tables.h"
#include "driver/cli_shared.h"

namespace compila {

CommandRun setup_documents(CLI::App& sub);

// Writes the three documents of compiled tables `t` (with `train_text` for the notes) into the
// folder of `names`; gives their paths. Used by `compile --documents` as well.
std::vector<std::string> write_documents_of(FileSystem& fs, const FileNames& names,
                                            const RouteTables& t, std::string_view train_text);

}  // namespace compila
