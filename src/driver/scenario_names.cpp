/*
 * Checks scenario names, converts them between UTF-8 and Windows-1252, and takes line and train
 * names out of file names. The check and the conversion to Windows-1252 share one strict decoder
 * and one lookup, so a name that rifiuto_nome accepts also converts. The table for bytes 0x80 to
 * 0x9F serves both directions. An empty optional means failure in the conversions and the
 * file-name readers, but acceptance in rifiuto_nome.
 */
#include "driver/scenario_names.h"

#include <array>
#include <cstdint>

namespace compila {

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 marks the five bytes with no character.
constexpr std::array<char32_t, 32> kDa80a9F{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// Decodes one character at i and moves i past it; on failure i stays where it was, so a caller
// must stop or it would loop. For the bytes C3 A8, cp starts as 3, becomes (3 << 6) | 0x28 = 0xE8,
// and i grows by 2.
std::optional<char32_t> decodifica_utf8(std::string_view s, size_t& i) {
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
    // A continuation byte in first place, or 0xF8 and above.
    return std::nullopt;
  }
  // i + extra is the index of the last byte needed, so a sequence cut off by the end is refused
  // before it is read.
  if (i + extra >= s.size()) return std::nullopt;
  for (size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Smallest code point for each count of extra bytes. It refuses overlong forms: C0 AF would
  // decode to 0x2F, a slash, but 0x2F is below 0x80. Surrogates and values past 0x10FFFF are
  // refused too.
  constexpr std::array<char32_t, 4> kMinimo{0, 0x80, 0x800, 0x10000};
  if (cp < kMinimo[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return std::nullopt;
  }
  i += extra + 1;
  return cp;
}

namespace {

// Code points 0x80 to 0x9F themselves have no byte here; that range of bytes is reached through
// the table, as 0x20AC at index 0 gives 0x80.
std::optional<uint8_t> byte_cp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<uint8_t>(cp);
  for (size_t k = 0; k < kDa80a9F.size(); ++k) {
    if (kDa80a9F[k] != 0 && kDa80a9F[k] == cp) return static_cast<uint8_t>(0x80 + k);
  }
  return std::nullopt;
}

// Writes at most three bytes, so cp must be below 0x10000, which holds for single bytes and the
// table's values. 0x20AC becomes E2 82 AC.
void aggiungi_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The last component of a path; Windows also separates with a backslash.
std::string nome_file(const std::string& path) {
#ifdef _WIN32
  const size_t sep = path.find_last_of("/\\");
#else
  const size_t sep = path.rfind('/');
#endif
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Also true when s is nothing but the tail; callers that need a name before it check the size
// themselves.
bool finisce_con(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// Returns the reason as the end of a sentence about the name, or nothing when it is acceptable.
// The first faulty character decides the reason; the checks on the last character come after the
// loop.
std::optional<std::string> rifiuto_nome(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name == "." || name == "..") return "is \"" + std::string(name) + "\"";
  size_t i = 0;
  while (i < name.size()) {
    const size_t start = i;
    const std::optional<char32_t> cp = decodifica_utf8(name, i);
    if (!cp) return "is not valid UTF-8 text";
    if (*cp == '/' || *cp == '\\') return "holds a path separator";
    if (*cp < 0x20 || (*cp >= 0x7F && *cp <= 0x9F)) return "holds a control character";
    // Without the bound, the cast would cut larger code points down: the bullet 0x2022 would
    // become 0x22, a double quote, and be refused although Windows-1252 has it.
    if (*cp < 0x80 &&
        std::string_view("<>:\"|?*").find(static_cast<char>(*cp)) != std::string_view::npos) {
      return "holds the character '" + std::string(1, static_cast<char>(*cp)) +
             "', which Windows forbids in file names";
    }
    if (!byte_cp1252(*cp)) {
      return "holds the character '" + std::string(name.substr(start, i - start)) +
             "', which Windows-1252 cannot represent";
    }
  }
  // Windows drops trailing blanks and full stops from file names, so the file would not carry the
  // name given.
  if (name.back() == ' ') return "ends with a blank";
  if (name.back() == '.') return "ends with a full stop";
  return std::nullopt;
}

// All or nothing: one character without a byte fails the whole text. Empty text gives an empty
// string, not a failure.
std::optional<std::string> utf8_in_cp1252(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const std::optional<char32_t> cp = decodifica_utf8(utf8, i);
    if (!cp) return std::nullopt;
    const std::optional<uint8_t> b = byte_cp1252(*cp);
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
  }
  return out;
}

std::string cp1252_in_utf8(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    char32_t cp = b;
    // The five bytes without a character keep their own value as code point, so this direction
    // cannot fail, but utf8_in_cp1252 does not take those characters back.
    if (b >= 0x80 && b <= 0x9F && kDa80a9F[b - 0x80] != 0) cp = kDa80a9F[b - 0x80];
    aggiungi_utf8(out, cp);
  }
  return out;
}

std::optional<std::string> linea_da_file(const std::string& path) {
  constexpr std::string_view kCoda = "_linea.txt";
  const std::string name = nome_file(path);
  if (!finisce_con(name, kCoda) || name.size() == kCoda.size()) return std::nullopt;
  return name.substr(0, name.size() - kCoda.size());
}

std::optional<std::string> treno_da_file(const std::string& path, const std::string& linea) {
  constexpr std::string_view kCoda = "-.txt";
  const std::string name = nome_file(path);
  const std::string testa = linea + "_";
  // Leaves at least one character for the train and keeps head and tail from overlapping. "Valle_R
  // 1-.txt" with line "Valle" has 14 characters, less 6 and 5, which leaves "R 1".
  if (name.size() <= testa.size() + kCoda.size()) return std::nullopt;
  if (name.compare(0, testa.size(), testa) != 0 || !finisce_con(name, kCoda)) return std::nullopt;
  return name.substr(testa.size(), name.size() - testa.size() - kCoda.size());
}

}  // namespace compila
