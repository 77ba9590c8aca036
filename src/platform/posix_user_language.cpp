#include <cstdlib>

#include "platform/user_language.h"

namespace compila {

std::string user_language() {
  // The first one set decides, as it does for every program's messages.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return locale_language(value);
  }
  return "";
}

}  // namespace compila
