// `explain`: what a status means and how to mend it, or the layout of a record kind; with
// --reference, the whole reference of both texts (docs/format.md).
#pragma once

#include <ostream>
#include <string>

#include "driver/cli_shared.h"

namespace compila {

int explain_command(const std::string& topic, bool reference, std::ostream& out, std::ostream& err);

CommandRun setup_explain(CLI::App& sub);

}  // namespace compila
