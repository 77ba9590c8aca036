#include <unistd.h>

#include <string>
#include <vector>

#include "platform/console_platform.h"

namespace compila {

std::string executable_folder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t got = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (got < 0) return ".";
    if (static_cast<size_t>(got) < buffer.size()) {
      std::string path(buffer.data(), static_cast<size_t>(got));
      const size_t slash = path.rfind('/');
      if (slash == std::string::npos) return ".";
      if (slash == 0) return "/";
      return path.substr(0, slash);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace compila
