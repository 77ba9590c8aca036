#include "scenario/embedded_text.h"

#include <stdexcept>

namespace compila {

void fill_text(BuiltInText& testo, std::span<const std::string_view> lines) {
  if (lines.size() >= testo.size()) {
    throw std::length_error("a built-in text holds at most 1000 lines ahead of its end marker");
  }
  size_t i = 0;
  for (std::string_view line : lines) testo[i++] = std::string(line);
  testo[i] = std::string(kEndMarker);
}

}  // namespace compila
