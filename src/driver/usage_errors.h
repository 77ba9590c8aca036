// The words of CLI11's usage errors in the user's language: CLI11 builds its messages in
// English, so each is matched against the patterns it builds them from, and the pattern's
// translation is filled with the parts that vary (an argument, an option's name).
#pragma once

#include <string>
#include <string_view>

namespace compila {

// `message`, a usage error of CLI11, in the current language; a message that matches no
// known pattern stays as it is.
std::string usage_error_text(std::string_view message);

}  // namespace compila
