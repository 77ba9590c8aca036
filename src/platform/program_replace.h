// One program handing its whole run to another: the same process (its id, its console, its
// signals and its exit status stay), another program image.
#pragma once

#include <string>
#include <vector>

namespace compila {

// Replaces the running program by `program`, started with `args` (args[0] is the name it is
// told it has) and the same environment. Returns only when that cannot be done: then why, in
// a few words (the program is missing, not executable, ...).
std::string replace_program(const std::string& program, const std::vector<std::string>& args);

}  // namespace compila
