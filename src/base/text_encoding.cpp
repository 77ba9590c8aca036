/*
 * Converts text between UTF-8 and Windows-1252 one character at a time, with the Unicode code
 * point as the middle step. Encoding runs `decode_utf8` and then `byte_1252`, and gives up the
 * whole text at the first failure; decoding runs `char_1252` and then `append_utf8`, and puts a
 * replacement for an undefined byte instead of failing. Both directions share one table for 0x80
 * to 0x9F; outside that range a byte equals its code point.
 */
#include "base/text_encoding.h"

#include <array>

namespace compila {

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 marks the five bytes with no character.
constexpr std::array<char32_t, 32> kDa80a9F{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::optional<char32_t> decode_utf8(std::string_view s, size_t& i) {
  if (i >= s.size()) return std::nullopt;
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b0 = byte(i);
  size_t extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return std::nullopt;
  }
  // `i + extra` is the index of the sequence's last byte, so it must lie inside the text: a lone
  // 0xC3 at the end has extra = 1 and stops here, before any read past the end.
  if (i + extra >= s.size()) return std::nullopt;
  for (size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // The smallest code point that needs `extra` continuation bytes. C0 80 decodes to 0, below 0x80,
  // and is refused as overlong.
  constexpr std::array<char32_t, 4> kMinimum{0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return std::nullopt;
  }
  i += extra + 1;
  return cp;
}

std::optional<uint8_t> byte_1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<uint8_t>(cp);
  // The index gives the byte: 0x0160 is entry 10, hence 0x8A.
  for (size_t k = 0; k < kDa80a9F.size(); ++k) {
    if (kDa80a9F[k] != 0 && kDa80a9F[k] == cp) return static_cast<uint8_t>(0x80 + k);
  }
  return std::nullopt;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Three bytes carry 16 bits, hence the limit to the Basic Multilingual Plane; the table's
    // characters and U+FFFD all lie within it. 0x20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::optional<char32_t> char_1252(uint8_t byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char32_t cp = kDa80a9F[byte - 0x80];
  if (cp == 0) return std::nullopt;
  return cp;
}

std::optional<std::string> utf8_in_cp1252(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const std::optional<char32_t> cp = decode_utf8(utf8, i);
    if (!cp) return std::nullopt;
    const std::optional<uint8_t> b = byte_1252(*cp);
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
  }
  return out;
}

std::string cp1252_in_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    append_utf8(out, char_1252(b).value_or(kUndefined1252));
  }
  return out;
}

}  // namespace compila
