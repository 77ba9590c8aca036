// A recorded status as the program's one diagnostic record, so that it is printed and written
// as every other diagnostic is.
#pragma once

#include "compiler/route_tables.h"
#include "scenario/diagnostic.h"

namespace compila {

// The status `d` as a diagnostic of severity error: its number as its code, its place in the
// text it was read from (or in the route-cell file, for a stamp), the value it concerns, and
// the record that already holds its cell as a related place.
Diagnostic as_diagnostic(const RecordedStatus& d);

}  // namespace compila
