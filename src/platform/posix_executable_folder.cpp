#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console_platform.h"
#include "platform/file_system.h"

namespace compila {

namespace {

// The program's folder is where its six files go: without it nothing is written, rather than
// the files going into whatever folder the run was started from.
[[noreturn]] void not_found(const std::string& reason) {
  throw FileError(
      "/proc/self/exe",
      FileMessage{N_("cannot find the program's folder: {1}; nothing was written"), {reason}});
}

}  // namespace

std::string executable_folder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t got = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (got < 0) not_found(std::strerror(errno));
    if (static_cast<size_t>(got) < buffer.size()) {
      std::string path(buffer.data(), static_cast<size_t>(got));
      const size_t slash = path.rfind('/');
      if (slash == std::string::npos) not_found(N_("the program's path has no folder"));
      if (slash == 0) return "/";
      return path.substr(0, slash);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace compila
