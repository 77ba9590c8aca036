// The language the user reads, as the system tells it: on POSIX the locale of messages
// (LC_ALL, else LC_MESSAGES, else LANG), on Windows the user's language of the interface.
#pragma once

#include <string>
#include <string_view>

namespace compila {

// The language's two- or three-letter code in lower case ("it", "en"), or "" when the system
// names none (no locale set, or "C" and "POSIX").
std::string user_language();

// The language code of a POSIX locale name: "it_IT.UTF-8" and "it@euro" give "it"; "C",
// "POSIX" and "" give "".
std::string locale_language(std::string_view locale);

}  // namespace compila
