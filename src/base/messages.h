// The program's messages in the user's language. A message's English text is its key (the
// msgid of po/it.po); the Italian words come from a table built out of po/it.po when the
// program is built, so nothing is installed or read at run time.
//
// The language is one setting of the process, chosen once by the driver at start-up (from
// --lang, else from the user's locale) and read by tr() wherever a message is made. It is not
// handed down as an argument: messages are made deep inside the readers, the compiler and the
// file system, and a choice that never changes during a run is not worth a parameter on every
// one of their functions. The texts that the simulator's files and the run with no arguments
// fix ("Attendere", " Errore n. ", the documents) never go through tr().
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/placeholders.h"  // fill_placeholders, N_

namespace compila {

enum class Language { english, italian };

// Chooses the language of every later message. English until the driver says otherwise.
void set_language(Language language);
Language current_language();

// The language that --lang names ("it" or "en"), or nothing for any other word.
std::optional<Language> language_named(std::string_view code);
// The language for a user whose system names `code` (see user_language): Italian for "it",
// English for everything else.
Language language_for_user(std::string_view code);

// `english` in the current language; a message with no translation stays English.
std::string tr(std::string_view english);
// `english` in `language`, whatever the current one: for a file format whose words do not
// follow the user (the values of `dump --json`).
std::string tr_in(Language language, std::string_view english);

namespace detail {
inline std::string as_text(std::string_view s) {
  return std::string(s);
}
template <typename Number, typename = std::enable_if_t<std::is_arithmetic_v<Number>>>
std::string as_text(Number n) {
  return std::to_string(n);
}
}  // namespace detail

// `english`, translated, with its "{1}", "{2}"... filled with `values` in that order.
template <typename... Values>
std::string trf(std::string_view english, const Values&... values) {
  return fill_placeholders(tr(english), {detail::as_text(values)...});
}

// What a failure says, in the current language: a file error from its pattern, translated;
// any other failure as it tells itself.
std::string tr_failure(const std::exception& e);

}  // namespace compila
