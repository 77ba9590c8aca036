#include "base/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/text_encoding.h"

namespace compila {

std::string json_string(std::string_view utf8) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string out = "\"";
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t start = i;
    const std::optional<char32_t> cp = decode_utf8(utf8, i);
    if (!cp) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    switch (*cp) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (*cp < 0x20) {
          out += "\\u00";
          out += kHex[*cp >> 4];
          out += kHex[*cp & 0xF];
        } else {
          out.append(utf8.substr(start, i - start));
        }
    }
  }
  out += "\"";
  return out;
}

std::string json_number(double v) {
  if (!std::isfinite(v)) return "null";
  std::array<char, 32> buf{};
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return std::string(buf.data(), result.ptr);
}

}  // namespace compila
