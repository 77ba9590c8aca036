/*
 * Makes a field's raw bytes printable, then cuts and wraps them for a message.
 */
#include "scenario/field_quoting.h"

#include <cstdio>

#include "base/short_text.h"

namespace compila {

std::string escaped_field(std::string_view raw) {
  std::string out;
  for (const char ch : raw) {
    // A plain char may be signed: 0xC8 would then be negative, test as below 0x20 and be escaped.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
      out += buffer;
    } else {
      out += ch;
    }
  }
  return out;
}

// Built by appending: GCC 12 warns falsely about some literal-plus-string chains.
std::string quoted_field(std::string_view raw) {
  std::string out = "`";
  // Escaping comes before the cut, so the limit counts characters as shown and the result stays
  // short.
  out += shorten(escaped_field(raw), kEchoedToken);
  out += '`';
  return out;
}

}  // namespace compila
