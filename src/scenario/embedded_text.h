// A built-in text: one line per entry from entry 0, closed by the end marker, which is never
// written. Every source text and driver document is held this way.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace compila {

inline constexpr std::string_view kEndMarker = "riferimento fine del file";
inline constexpr int kBuiltInTextEntries = 1001;

using BuiltInText = std::array<std::string, kBuiltInTextEntries>;

// Fills entries 0, 1, ... with `lines` and the entry after them with the end marker.
void fill_text(BuiltInText& text, std::span<const std::string_view> lines);
inline void fill_text(BuiltInText& text, std::initializer_list<std::string_view> lines) {
  fill_text(text, std::span<const std::string_view>(lines.begin(), lines.size()));
}

}  // namespace compila
