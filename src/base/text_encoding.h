// The two text encodings the system meets: UTF-8, in which authors type names and pictures
// are written, and Windows-1252, the single-byte code page of the binary files' texts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace compila {

// Decodes the UTF-8 character at byte `i` and moves `i` past it; nothing, with `i` left
// where it was, for a malformed sequence (overlong forms and surrogates included).
std::optional<char32_t> decode_utf8(std::string_view text, size_t& i);

// Appends the UTF-8 form of a character of the Basic Multilingual Plane.
void append_utf8(std::string& out, char32_t cp);

// The character of a Windows-1252 byte; nothing for the five bytes it leaves undefined.
std::optional<char32_t> char_1252(uint8_t byte);

// The Windows-1252 byte of a character, or nothing when the code page lacks it.
std::optional<uint8_t> byte_1252(char32_t cp);

// The Windows-1252 bytes of UTF-8 text, or nothing when some character has no byte there
// (or the text is not valid UTF-8).
std::optional<std::string> utf8_in_cp1252(std::string_view utf8);

// The UTF-8 form of Windows-1252 bytes: the one decoding of the system, for the terminal, the
// JSON, the page and the picture alike. The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD, the replacement character, never the C1
// control characters of the same value, which a terminal would act on.
inline constexpr char32_t kUndefined1252 = 0xFFFD;
std::string cp1252_in_utf8(std::string_view bytes);

namespace detail {

constexpr unsigned char lower_case_rule_1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c < 0x80) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A:  // S with caron
      return 0x9A;
    case 0x8C:  // OE
      return 0x9C;
    case 0x8E:  // Z with caron
      return 0x9E;
    case 0x9F:  // Y with diaeresis
      return 0xFF;
    default:
      return c;
  }
}

}  // namespace detail

// Lower case of every Windows-1252 byte: A to Z, the accented capitals and the four capitals
// of 0x8A to 0x9F; every other byte is its own lower case. The one case rule of the system,
// for the identity codes and for the keywords of the source texts alike. A table: the keyword
// tests look up every byte of every keyword field, and a lookup costs no branch.
inline constexpr std::array<unsigned char, 256> kLowercase1252 = [] {
  std::array<unsigned char, 256> table{};
  for (size_t c = 0; c < table.size(); ++c) {
    table[c] = detail::lower_case_rule_1252(static_cast<unsigned char>(c));
  }
  return table;
}();

constexpr unsigned char lowercase_1252(unsigned char c) {
  return kLowercase1252[c];
}

// Upper case of one Windows-1252 byte, the inverse of lowercase_1252: a to z, the accented
// small letters and the four small letters of 0x9A to 0xFF; 0xDF (sharp s) and 0xF7 keep theirs.
constexpr unsigned char upper_case_1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c < 0x80) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:
      return 0x8A;
    case 0x9C:
      return 0x8C;
    case 0x9E:
      return 0x8E;
    case 0xFF:
      return 0x9F;
    default:
      return c;
  }
}

}  // namespace compila
