// Text that the program echoes from an author's file is cut to a readable length: a
// ten-megabyte number must not fill the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace compila {

// How many bytes of an echoed token or source line are shown.
inline constexpr size_t kEchoedToken = 40;
inline constexpr size_t kEchoedLine = 160;

// `text` whole when it has at most `max` bytes, otherwise its first `max` bytes (never
// splitting a UTF-8 sequence) followed by "...".
std::string shorten(std::string_view text, size_t max);

}  // namespace compila
