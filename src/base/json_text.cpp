/*
 * Writes text and doubles as JSON. json_string walks the input one decoded character at a time,
 * escaping what JSON reserves and copying the rest byte for byte. Both json_number forms share the
 * writer that fills a caller's buffer.
 */
#include "base/json_text.h"

#include <algorithm>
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
      // Without this step the loop could stay on a byte that does not decode.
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

char* json_number(char* out, double v) {
  // to_chars would write inf or nan, which JSON has no token for.
  if (!std::isfinite(v)) {
    constexpr std::string_view kNull = "null";
    return std::copy(kNull.begin(), kNull.end(), out);
  }
  // The shortest digits that read back as the same double.
  return std::to_chars(out, out + kMaxJsonNumber, v).ptr;
}

std::string json_number(double v) {
  std::array<char, kMaxJsonNumber> buf{};
  // No NUL is written, so the returned end alone sets the length.
  return std::string(buf.data(), json_number(buf.data(), v));
}

}  // namespace compila
