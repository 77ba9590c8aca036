// Recorded statuses in the form compilers print their errors, so that editors and scripts
// can jump to the line: "FILE:LINE: error: what went wrong [N] (position)".
#pragma once

#include <string>
#include <string_view>

#include "compiler/route_tables.h"

namespace compila {

// The plain description of the status, or "status N" for a number with none.
std::string messaggio_diagnostica(const Diagnostica& d);

// " (53900 m)", " (cell 1079, 53950 m)", " (cell 1079)" or "" when the status names no place.
std::string luogo_diagnostica(const Diagnostica& d);

// One line, without its line end. `file` names the text (or file) the status concerns;
// the line number is given only when there is one.
std::string riga_diagnostica(const Diagnostica& d, const std::string& file);

// The source line that the status names and, under it, a caret at the start of its keyword
// field, each followed by a line end; "" when the status names no line of `testo`.
std::string contesto_diagnostica(const Diagnostica& d, std::string_view testo);

}  // namespace compila
