/*
 * Decides whether a UTF-8 name may name a scenario, and recovers names from source file names.
 * scenario_name_refusal reports the first problem it meets: tests of the whole name, then each
 * character from left to right, then the last one. The two file-name readers look only at the last
 * path component and do not run that check on what they return.
 */
#include "base/scenario_names.h"

#include <cstdint>

#include "base/messages.h"
#include "base/text_encoding.h"

namespace compila {

namespace {

// The last component of a path; Windows also separates with a backslash.
std::string file_name(const std::string& path) {
#ifdef _WIN32
  const size_t sep = path.find_last_of("/\\");
#else
  const size_t sep = path.rfind('/');
#endif
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::optional<std::string> scenario_name_refusal(std::string_view name) {
  if (name.empty()) return tr("is empty");
  if (name == "." || name == "..") return trf("is \"{1}\"", name);
  size_t i = 0;
  while (i < name.size()) {
    const size_t start = i;
    const std::optional<char32_t> cp = decode_utf8(name, i);
    if (!cp) return tr("is not valid UTF-8 text");
    if (*cp == '/' || *cp == '\\') return tr("holds a path separator");
    if (*cp < 0x20 || (*cp >= 0x7F && *cp <= 0x9F)) return tr("holds a control character");
    // The bound comes before the cast: cut to one byte, the bullet U+2022 would become 0x22 and be
    // refused as a quotation mark, though Windows-1252 holds it.
    if (*cp < 0x80 &&
        std::string_view("<>:\"|?*").find(static_cast<char>(*cp)) != std::string_view::npos) {
      return trf("holds the character '{1}', which Windows forbids in file names",
                 std::string(1, static_cast<char>(*cp)));
    }
    if (!byte_1252(*cp)) {
      return trf("holds the character '{1}', which Windows-1252 cannot represent",
                 name.substr(start, i - start));
    }
  }
  // The name is not empty here, and in valid UTF-8 a last byte below 0x80 is a whole character.
  if (name.back() == ' ') return tr("ends with a blank");
  if (name.back() == '.') return tr("ends with a full stop");
  return std::nullopt;
}

std::optional<std::string> line_name_from_file(const std::string& path) {
  constexpr std::string_view kTail = "_linea.txt";
  const std::string name = file_name(path);
  // The size test refuses a bare "_linea.txt", which would leave an empty name.
  if (!ends_with(name, kTail) || name.size() == kTail.size()) return std::nullopt;
  return name.substr(0, name.size() - kTail.size());
}

std::optional<std::string> train_name_from_file(const std::string& path, const std::string& linea) {
  constexpr std::string_view kTail = "-.txt";
  const std::string name = file_name(path);
  const std::string head = linea + "_";
  // At least one byte must lie between head and tail: for line X, "X_-.txt" has 2 + 5 = 7 bytes
  // and is refused. This also keeps the length computed below from wrapping under zero.
  if (name.size() <= head.size() + kTail.size()) return std::nullopt;
  if (name.compare(0, head.size(), head) != 0 || !ends_with(name, kTail)) return std::nullopt;
  return name.substr(head.size(), name.size() - head.size() - kTail.size());
}

}  // namespace compila
