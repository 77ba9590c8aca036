// The warnings of the strict reading as the command line prints them, beside the statuses:
// "FILE:LINE:COLUMN: warning: what [kind]", the source line and a caret under the field; or
// one JSON object each. Under --strict each is printed as an error.
#pragma once

#include <string>
#include <string_view>

#include "scenario/strict_reading.h"

namespace compila {

// One line, without its line end; the line and column are given only when there are some.
std::string warning_line(const Warning& w, const std::string& file, bool as_error);

// The source line that the warning names and a caret under the bytes concerned, each ended
// by a line end; "" when it names no line of `text`. Control bytes are shown as "?", and
// the other bytes as the Windows-1252 characters that the reader takes them for, so that
// the caret stays under its byte.
std::string warning_context(const Warning& w, std::string_view text);

// One JSON object with the same keys as a status diagnostic, plus the warning's kind.
std::string warning_json(const Warning& w, const std::string& file, bool as_error);

}  // namespace compila
