// Every diagnostic as the command line tells it, whatever its severity and whoever found it:
// "FILE:LINE:COLUMN: SEVERITY: FIELD: what [code] (place)", then the source line with a
// caret under the bytes concerned; or one JSON object of one schema.
#pragma once

#include <string>
#include <string_view>

#include "scenario/diagnostic.h"

namespace compila {

// The paths that a diagnostic's file roles stand for in one command.
struct DiagnosticPaths {
  std::string line_text;
  std::string train_text;
  std::string route_cells;
  std::string program = "compila_scenario";
};

// The path the diagnostic's place lies in.
std::string path_of(const Diagnostic& d, const DiagnosticPaths& paths);

// One line, without its line end; the line and column are given only when there are some.
std::string diagnostic_line(const Diagnostic& d, const std::string& file);

// The source line that the diagnostic names and a caret under the bytes concerned, each
// ended by a line end; "" when it names no line of `text`. Control bytes and bytes above
// 0x7F are shown as \xHH, so that the line reads the same on any terminal, and the caret
// stays under its bytes.
std::string diagnostic_source_line(const Diagnostic& d, std::string_view text);

// All the command line tells of one diagnostic: its line, its source line from `text` ("" when
// the text is not at hand) and its notes, each ended by a line end.
std::string diagnostic_report(const Diagnostic& d, const std::string& file, std::string_view text);

// One JSON object: severity, code, status, file, line, column, end_column, field, position,
// cell, message, related, notes, fix; null where the diagnostic has none.
std::string diagnostic_json(const Diagnostic& d, const DiagnosticPaths& paths);

}  // namespace compila
