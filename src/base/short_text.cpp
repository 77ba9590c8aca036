#include "base/short_text.h"

namespace compila {

std::string shorten(std::string_view text, size_t max) {
  if (text.size() <= max) return std::string(text);
  size_t cut = max;
  // The cut falls between two UTF-8 characters: it backs off to the lead byte of a sequence
  // that would cross it (at most three bytes back). Windows-1252 text, whose bytes of 0x80 to
  // 0xBF are characters of their own, is cut where it stands.
  const auto continues = [&](size_t i) {
    return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  for (size_t back = 1; back <= 3 && back <= cut && continues(cut); ++back) {
    const auto b = static_cast<unsigned char>(text[cut - back]);
    if ((b & 0xC0) == 0x80) continue;
    const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (length > back) cut -= back;
    break;
  }
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace compila
