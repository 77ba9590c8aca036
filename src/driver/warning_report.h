// The diagnostics of the strict reading as the command line prints them, beside the
// statuses: "FILE:LINE:COLUMN: error: what [code]" (or warning, or note), the source line and
// a caret under the field; or one JSON object each. `shown` is the severity printed, which
// --strict and --lenient may change from the diagnostic's own.
#pragma once

#include <string>
#include <string_view>

#include "scenario/strict_reading.h"

namespace compila {

// One line, without its line end; the line and column are given only when there are some.
std::string warning_line(const Warning& w, const std::string& file, Severity shown);

// The source line that the warning names and a caret under the bytes concerned, each ended
// by a line end; "" when it names no line of `text`. The line is cut to its first 160 bytes.
// Control bytes are shown as "?", and
// the other bytes as the Windows-1252 characters that the reader takes them for, so that
// the caret stays under its byte.
std::string warning_context(const Warning& w, std::string_view text);

// One JSON object with the same keys as a status diagnostic, plus the warning's kind.
std::string warning_json(const Warning& w, const std::string& file, Severity shown);

}  // namespace compila
