/*
 * Turns a Diagnostic into text for people or into a JSON object for programs. The text report is
 * built from the message line, the echoed source line with a caret under the fault, and then the
 * related places and notes. The JSON form goes through the same fields and writes null where a
 * value is absent. Places hold a kind of file rather than a path, so the caller supplies the
 * paths.
 */
#include "driver/diagnostic_printer.h"

#include <algorithm>

#include "base/json_text.h"
#include "base/messages.h"
#include "base/short_text.h"

namespace compila {

namespace {

// A place without a file is reported under the name of the program. `named` is the one kind that
// carries its own path.
std::string path_of(const Location& where, const DiagnosticPaths& paths) {
  switch (where.file) {
    case DiagnosticFile::line_text:
      return paths.line_text;
    case DiagnosticFile::train_text:
      return paths.train_text;
    case DiagnosticFile::route_cells:
      return paths.route_cells;
    case DiagnosticFile::named:
      return where.path;
    case DiagnosticFile::none:
      break;
  }
  return paths.program;
}

// Printable ASCII stays as it is and any other byte becomes four characters: a tab is shown as
// \x09. This keeps the echoed line free of control characters and gives each byte a known width,
// which the caret below depends on.
std::string shown_byte(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
}

// Lines and columns count from 1, so 0 means that there is none and becomes null.
std::string json_number(int v) {
  return v > 0 ? std::to_string(v) : std::string("null");
}

// Unlike json_number this keeps 0, since position 0 and cell 0 are real values; only an empty
// optional becomes null.
template <typename Number>
std::string json_optional(const std::optional<Number>& v) {
  return v ? std::to_string(*v) : std::string("null");
}

std::string json_place(const Location& where, const DiagnosticPaths& paths) {
  std::string out = "\"file\":";
  out += json_string(path_of(where, paths));
  out += ",\"line\":";
  out += json_number(where.line);
  out += ",\"column\":";
  out += json_number(where.column);
  out += ",\"end_column\":";
  out += json_number(where.end_column);
  return out;
}

}  // namespace

std::string path_of(const Diagnostic& d, const DiagnosticPaths& paths) {
  return path_of(d.where, paths);
}

namespace {

// "FILE:LINE:COLUMN", the line and column only when there are some.
std::string diagnostic_line_prefix(const Diagnostic& d, const std::string& file) {
  std::string line = file;
  if (d.where.line > 0) {
    line += ":";
    line += std::to_string(d.where.line);
    if (d.where.column > 0) {
      line += ":";
      line += std::to_string(d.where.column);
    }
  }
  return line;
}

}  // namespace

// Gives, for example, "a.txt:3:5: error: TEXT [CODE]", without the brackets when there is no code.
// Severity and message form one translatable phrase, so a translation may reorder them.
std::string diagnostic_line(const Diagnostic& d, const std::string& file) {
  std::string line = diagnostic_line_prefix(d, file);
  line += ": ";
  const std::string what = diagnostic_text(d);
  if (d.code.empty()) {
    line += trf(d.severity == Severity::warning ? N_("warning: {1}") : N_("error: {1}"), what);
  } else {
    line += trf(d.severity == Severity::warning ? N_("warning: {1} [{2}]") : N_("error: {1} [{2}]"),
                what, d.code);
  }
  line += diagnostic_place(d);
  return line;
}

// Returns an empty string if there is no such line, otherwise the line with a newline and, when a
// column is known, a second line with the caret.
std::string diagnostic_source_line(const Diagnostic& d, std::string_view text) {
  if (d.where.line <= 0) return "";
  // Lines end as the reader takes them: CR LF, a lone LF or a lone CR.
  size_t start = 0;
  for (int line = 1; line < d.where.line; ++line) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) return "";
    // CR LF is skipped as one ending; counted as two, it would shift each later line number.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  if (start >= text.size()) return "";
  const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  const std::string_view whole = text.substr(start, end - start);
  const std::string cut = shorten(whole, kEchoedLine);
  // The bytes of the line that `cut` keeps, before the "..." of a line cut short.
  const size_t kept = whole.size() > kEchoedLine ? cut.size() - 3 : cut.size();
  // Columns count from 1 and end_column is exclusive. Columns 5 to 8 give first = 4 and past = 7,
  // three bytes, drawn as "^~~". Without a usable end, one byte is marked.
  const size_t first = d.where.column > 0 ? static_cast<size_t>(d.where.column - 1) : 0;
  const size_t past =
      d.where.end_column > d.where.column ? static_cast<size_t>(d.where.end_column - 1) : first + 1;
  std::string shown;
  size_t caret_at = 0;
  size_t caret_width = 0;
  for (size_t i = 0; i < cut.size(); ++i) {
    const std::string s =
        i < kept ? shown_byte(static_cast<unsigned char>(cut[i])) : std::string(1, cut[i]);
    // Widths are summed from the escaped form, so a byte shown as \x09 before the fault moves the
    // caret by four places.
    if (i < first) caret_at += s.size();
    if (i >= first && i < past) caret_width += s.size();
    shown += s;
  }
  shown += '\n';
  // Equality is allowed so that a fault just past the last byte still gets its caret. A column
  // further on lies in the part cut off, where a caret would point at nothing.
  if (d.where.column > 0 && first <= kept) {
    shown += std::string(caret_at, ' ');
    shown += '^';
    if (caret_width > 1) shown += std::string(caret_width - 1, '~');
    shown += '\n';
  }
  return shown;
}

std::string diagnostic_report(const Diagnostic& d, const std::string& file, std::string_view text) {
  std::string report = diagnostic_line(d, file);
  report += '\n';
  report += diagnostic_source_line(d, text);
  // A related place in the same file is a note of its own, with its line; the path of one in
  // another file is not at hand here, and its message is told as a plain note.
  for (const RelatedLocation& related : d.related) {
    const bool here = related.where.file == d.where.file && related.where.line > 0;
    // Only the place is filled in, because the prefix and the source line use nothing else.
    Diagnostic note;
    note.where = related.where;
    report += here ? diagnostic_line_prefix(note, file) : file;
    report += ": ";
    report += trf("note: {1}", related.message.text());
    report += '\n';
    if (here) report += diagnostic_source_line(note, text);
  }
  for (const Message& note : d.notes) {
    report += file;
    report += ": ";
    report += trf("note: {1}", note.text());
    report += '\n';
  }
  return report;
}

// Most keys are always present, with null or an empty array for what is missing; "progressive" is
// the exception and appears only when known.
std::string diagnostic_json(const Diagnostic& d, const DiagnosticPaths& paths) {
  std::string out = "{\"severity\":\"";
  out += severity_name(d.severity);
  out += "\",\"code\":";
  out += d.code.empty() ? std::string("null") : json_string(d.code);
  out += ",\"status\":";
  out += json_optional(d.status);
  out += ",";
  out += json_place(d.where, paths);
  out += ",\"field\":";
  out += d.field.empty() ? std::string("null") : json_string(d.field);
  out += ",\"position\":";
  out += json_optional(d.position);
  // Where a check knows it, the kilometric progressive of the position too.
  if (!d.progressive.empty()) {
    out += ",\"progressive\":";
    out += json_string(d.progressive);
  }
  out += ",\"cell\":";
  out += json_optional(d.cell);
  out += ",\"message\":";
  out += json_string(diagnostic_message(d));
  out += ",\"related\":[";
  for (size_t i = 0; i < d.related.size(); ++i) {
    out += i > 0 ? ",{" : "{";
    out += json_place(d.related[i].where, paths);
    out += ",\"message\":";
    out += json_string(d.related[i].message.text());
    out += "}";
  }
  out += "],\"notes\":[";
  for (size_t i = 0; i < d.notes.size(); ++i) {
    out += i > 0 ? "," : "";
    out += json_string(d.notes[i].text());
  }
  out += "],\"fix\":";
  out += d.fix ? json_string(*d.fix) : std::string("null");
  out += "}";
  return out;
}

}  // namespace compila
