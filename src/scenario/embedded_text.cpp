/*
 * Copies the given lines into a fixed array of strings and closes them with the end marker,
 * refusing a list that leaves the marker no entry.
 */
#include "scenario/embedded_text.h"

#include <stdexcept>

namespace compila {

void fill_text(BuiltInText& text, std::span<const std::string_view> lines) {
  // Tested before any entry is written: 1000 lines pass and leave entry 1000 to the marker, 1001
  // throw.
  if (lines.size() >= text.size()) {
    throw std::length_error("a built-in text holds at most 1000 lines ahead of its end marker");
  }
  size_t i = 0;
  for (std::string_view line : lines) text[i++] = std::string(line);
  text[i] = std::string(kEndMarker);
}

}  // namespace compila
