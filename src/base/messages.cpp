#include "base/messages.h"

#include <atomic>

#include "base/translation_table.h"
#include "platform/file_system.h"

namespace compila {

namespace {

std::atomic<Language> g_language{Language::english};

}  // namespace

void set_language(Language language) {
  g_language.store(language, std::memory_order_relaxed);
}

Language current_language() {
  return g_language.load(std::memory_order_relaxed);
}

std::optional<Language> language_named(std::string_view code) {
  if (code == "it") return Language::italian;
  if (code == "en") return Language::english;
  return std::nullopt;
}

Language language_for_user(std::string_view code) {
  return code == "it" ? Language::italian : Language::english;
}

std::string tr(std::string_view english) {
  return tr_in(current_language(), english);
}

std::string tr_in(Language language, std::string_view english) {
  if (language == Language::italian) {
    const std::string_view italian = italian_translation(english);
    if (!italian.empty()) return std::string(italian);
  }
  return std::string(english);
}

std::string tr_failure(const std::exception& e) {
  const auto* file_error = dynamic_cast<const FileError*>(&e);
  if (file_error == nullptr || file_error->message().pattern.empty()) return e.what();
  // The values that are words of the program (a reason such as "read error") are messages
  // of their own; the system's words and the paths find no translation and stay as they are.
  std::vector<std::string> values;
  for (const std::string& v : file_error->message().values) values.push_back(tr(v));
  return fill_placeholders(tr(file_error->message().pattern), values);
}

}  // namespace compila
