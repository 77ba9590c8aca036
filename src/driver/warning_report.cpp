/*
 * Turns one warning into text for people (`warning_line` and `warning_context`) or into a JSON
 * object (`warning_json`). The functions only build strings and keep no state; printing is left to
 * the caller. Lines and columns count from 1, and 0 or less means that there is none.
 */
#include "driver/warning_report.h"

#include <algorithm>

#include "base/messages.h"
#include "base/short_text.h"
#include "base/text_encoding.h"
#include "inspect/dump_json.h"

namespace compila {

std::string warning_line(const Warning& w, const std::string& file, Severity shown) {
  std::string line = file;
  if (w.line > 0) {
    line += ":";
    line += std::to_string(w.line);
    line += ":";
    line += std::to_string(w.column);
  }
  std::string what;
  if (!w.field.empty()) {
    what += w.field;
    what += ": ";
  }
  what += w.message;
  line += ": ";
  const char* pattern = shown == Severity::error     ? N_("error: {1} [{2}]")
                        : shown == Severity::warning ? N_("warning: {1} [{2}]")
                                                     : N_("note: {1} [{2}]");
  line += trf(pattern, what, warning_kind_name(w.kind));
  return line;
}

std::string warning_context(const Warning& w, std::string_view text) {
  if (w.line <= 0) return "";
  size_t start = 0;
  for (int line = 1; line < w.line; ++line) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) return "";
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  // The last line may have no line end; npos is then brought down to the text's size.
  const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  const bool cut = end - start > kEchoedLine;
  std::string shown;
  for (const char ch : text.substr(start, std::min(end - start, kEchoedLine))) {
    const auto byte = static_cast<unsigned char>(ch);
    // One character for each byte, a tab included, or the caret would drift from its column.
    shown +=
        (byte < 0x20 || byte == 0x7F) ? std::string("?") : cp1252_in_utf8(std::string_view(&ch, 1));
  }
  if (cut) shown += "...";
  std::string context = shown + "\n";
  // The caret stays within the line shown.
  const int last = static_cast<int>(kEchoedLine) + 1;
  if (w.column > last) return context;
  // `end_column` is one past the field: columns 5 to 9 give four spaces and "^~~~". An end missing
  // or before the start still gives one caret, and a field running past the cut is marked only up
  // to it.
  const int width = std::max(1, std::min(w.end_column, last) - w.column);
  context += std::string(static_cast<size_t>(std::max(0, w.column - 1)), ' ');
  context += "^";
  context += std::string(static_cast<size_t>(width - 1), '~');
  context += "\n";
  return context;
}

std::string warning_json(const Warning& w, const std::string& file, Severity shown) {
  // A missing place becomes null, not 0.
  const auto number = [](int v) { return v > 0 ? std::to_string(v) : std::string("null"); };
  std::string out = "{\"severity\":";
  out += json_testo(severity_name(shown));
  out += ",\"status\":null,\"kind\":";
  out += json_testo(warning_kind_name(w.kind));
  out += ",\"file\":";
  out += json_testo(file);
  out += ",\"line\":";
  out += number(w.line);
  out += ",\"column\":";
  out += number(w.column);
  out += ",\"end_column\":";
  out += number(w.end_column);
  out += ",\"field\":";
  out += w.field.empty() ? "null" : json_testo(w.field);
  out += ",\"position\":null,\"cell\":null,\"message\":";
  out += json_testo(w.message);
  out += ",\"fix\":";
  // A fix has columns only, so it replaces bytes on the warning's own line.
  if (w.fix) {
    out += "{\"line\":";
    out += std::to_string(w.line);
    out += ",\"column\":";
    out += std::to_string(w.fix->column);
    out += ",\"end_column\":";
    out += std::to_string(w.fix->end_column);
    out += ",\"replacement\":";
    out += json_testo(w.fix->text);
    out += "}";
  } else {
    out += "null";
  }
  out += "}";
  return out;
}

}  // namespace compila
