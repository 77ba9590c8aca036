/*
 * Decides whether a text is worth reading for fields, adding at most one warning: for a blank text
 * or for one that holds a NUL byte. The blank test comes first and gives no place; the NUL test
 * finds the line and column of the first NUL.
 */
#include "scenario/byte_checks.h"

#include <string>

#include "base/messages.h"
#include "scenario/strict_listing.h"

namespace compila {

namespace {

Diagnostic at(WarningKind kind, SourceText which, int line, int column, int width,
              Message message) {
  return strict_diagnostic(kind, which, line, column, column + width, "", std::move(message));
}

}  // namespace

bool check_bytes(std::string_view text, SourceText which, std::vector<Diagnostic>& out) {
  // Only spaces and line ends count as blank, so a text of tabs alone passes.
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
  return true;
}

}  // namespace compila
