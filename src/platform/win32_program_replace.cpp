#include "platform/program_replace.h"

namespace compila {

// Windows has no way to keep the process and change its program; nothing there asks for it.
std::string replace_program(const std::string&, const std::vector<std::string>&) {
  return "not available on Windows";
}

}  // namespace compila
