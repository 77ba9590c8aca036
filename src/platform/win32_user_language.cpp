#include <windows.h>

#include "platform/user_language.h"

namespace compila {

std::string user_language() {
  // Only the languages the program has words for are told apart.
  switch (PRIMARYLANGID(GetUserDefaultUILanguage())) {
    case LANG_ITALIAN:
      return "it";
    case LANG_ENGLISH:
      return "en";
    default:
      return "";
  }
}

}  // namespace compila
