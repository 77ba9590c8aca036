/*
 * Converts between file: URIs and paths byte by byte, so a multi-byte UTF-8 character is simply
 * several escapes, and looks for a drive letter only after decoding, so an escaped colon counts
 * too.
 */
#include "driver/lsp_uri.h"

#include <cctype>

namespace compila {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The cast matters: std::isalpha is undefined for a negative char, which a UTF-8 byte can be.
bool windows_drive(const std::string& s, size_t at) {
  return s.size() >= at + 2 && std::isalpha(static_cast<unsigned char>(s[at])) && s[at + 1] == ':';
}

}  // namespace

std::optional<std::string> path_of_uri(const std::string& uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
  std::string path;
  for (size_t i = kScheme.size(); i < uri.size(); ++i) {
    // A '%' without two hex digits after it is kept as it stands; "%3A" gives 3 * 16 + 10 = 58,
    // the colon.
    if (uri[i] == '%' && i + 2 < uri.size() && hex_value(uri[i + 1]) >= 0 &&
        hex_value(uri[i + 2]) >= 0) {
      path += static_cast<char>(hex_value(uri[i + 1]) * 16 + hex_value(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  // "file:///C:/x": the drive follows the third slash.
  if (path.size() > 1 && path[0] == '/' && windows_drive(path, 1)) path.erase(0, 1);
  return path;
}

std::string uri_of_path(const std::string& path) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string uri = "file://";
  if (windows_drive(path, 0) || (!path.empty() && path[0] != '/')) uri += '/';
  for (const char ch : path) {
    // Unsigned, so that the shift below stays within kDigits: byte 0xC3 gives 12 and 3, hence
    // "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += ch;
    } else if (ch == '\\') {
      uri += '/';
    } else if (ch == ':' && uri.size() == 9) {
      uri += ':';  // the drive's colon stays as it is
    } else {
      uri += '%';
      uri += kDigits[c >> 4];
      uri += kDigits[c & 0xF];
    }
  }
  return uri;
}

}  // namespace compila
