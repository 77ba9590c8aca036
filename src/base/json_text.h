// JSON strings and numbers, for every report that the program writes as JSON.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace compila {

// `utf8` as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD, so
// the result is always valid JSON.
std::string json_string(std::string_view utf8);

// A double as a JSON number; null for a value JSON cannot hold (infinities, NaN).
std::string json_number(double v);
// The same written at `out`, which has room for kMaxJsonNumber bytes; returns its end.
inline constexpr size_t kMaxJsonNumber = 32;
char* json_number(char* out, double v);

}  // namespace compila
