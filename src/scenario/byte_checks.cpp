#include "scenario/byte_checks.h"

#include <cstdio>
#include <string>

#include "base/messages.h"
#include "base/text_encoding.h"

namespace compila {

namespace {

std::string hex_byte(unsigned char byte) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", byte);
  return buffer;
}

Diagnostic at(WarningKind kind, SourceText which, int line, int column, int width,
              Message message) {
  return strict_warning(kind, which, line, column, column + width, "", std::move(message));
}

}  // namespace

bool check_bytes(std::string_view text, SourceText which, std::vector<Diagnostic>& out) {
  if (text.find_first_not_of(" \r\n") == std::string_view::npos) {
    out.push_back(at(WarningKind::empty_text, which, 0, 0, 0, say("the text is empty")));
    return false;
  }
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    // Whatever else a binary file holds is no fault of a source text.
    const std::string_view before = text.substr(0, nul);
    int line = 1;
    size_t line_start = 0;
    for (size_t i = 0; i < before.size(); ++i) {
      const bool crlf = before[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
      if (crlf) ++i;
      if (crlf || before[i] == '\r' || before[i] == '\n') {
        ++line;
        line_start = i + 1;
      }
    }
    out.push_back(at(WarningKind::binary_text, which, line, static_cast<int>(nul - line_start) + 1,
                     1, say("the text holds NUL bytes: it is a binary file, not a source text")));
    return false;
  }
  int line = 1;
  size_t line_start = 0;
  size_t first_tab = std::string_view::npos;
  int tab_line = 0;
  int tab_column = 0;
  size_t tabs = 0;
  bool utf8_told = false;
  // Control bytes and bytes Windows-1252 lacks are told once a line: a line of them is one
  // fault for the author.
  int told_control = 0;
  int told_missing = 0;
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int column = static_cast<int>(i - line_start) + 1;
    if (byte == '\r' || byte == '\n') {
      i += (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      ++line;
      line_start = i;
      continue;
    }
    if (byte == '\t') {
      if (tabs++ == 0) {
        first_tab = i;
        tab_line = line;
        tab_column = column;
      }
    } else if ((byte < 0x20 || byte == 0x7F) && told_control != line) {
      told_control = line;
      out.push_back(
          at(WarningKind::control_byte, which, line, column, 1,
             say("control byte {1}: the reader takes it as part of the field", hex_byte(byte))));
    } else if (byte >= 0x80) {
      size_t next = i;
      const std::optional<char32_t> cp = decodifica_utf8(text, next);
      if (cp && next > i + 1) {
        if (!utf8_told) {
          utf8_told = true;
          out.push_back(at(WarningKind::utf8, which, line, column, static_cast<int>(next - i),
                           say("the text looks like UTF-8; save it as Windows-1252")));
        }
        i = next;
        continue;
      }
      if (!carattere_1252(byte) && told_missing != line) {
        told_missing = line;
        out.push_back(at(WarningKind::not_windows_1252, which, line, column, 1,
                         say("byte {1} is not a character of Windows-1252", hex_byte(byte))));
      }
    }
    ++i;
  }
  if (first_tab != std::string_view::npos) {
    out.push_back(at(WarningKind::tab, which, tab_line, tab_column, 1,
                     tabs > 1 ? say("a tab is not a blank: the reader takes it as part of the "
                                    "field ({1} tabs in this text, the first here)",
                                    tabs)
                              : say("a tab is not a blank: the reader takes it as part of the "
                                    "field")));
  }
  return true;
}

}  // namespace compila
