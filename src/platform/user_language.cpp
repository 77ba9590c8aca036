/*
 * Reduces a POSIX locale name to its language code in lower case, or to "" where it holds none.
 */
#include "platform/user_language.h"

namespace compila {

std::string locale_language(std::string_view locale) {
  // Without a delimiter find_first_of gives npos, and substr keeps the whole name.
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
  if (code == "C" || code == "POSIX") return "";
  std::string lower;
  for (const char ch : code) {
    if (ch >= 'A' && ch <= 'Z') {
      lower += static_cast<char>(ch - 'A' + 'a');
    } else if (ch >= 'a' && ch <= 'z') {
      lower += ch;
    } else {
      return "";  // not a language code at all
    }
  }
  return lower;
}

}  // namespace compila
