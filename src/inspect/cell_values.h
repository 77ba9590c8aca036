// What the four values of a route cell hold, by the kind of the cell, read back into the
// values of the record that wrote them: a board's "vas 80, vad 0, vbs 90, ...", a slowdown's
// speed in km/h, the table entry of a station stop. `dump`, `dump --json` and the route viewer
// show it beside the raw values.
#pragma once

#include <string>

#include "base/messages.h"
#include "compiler/route_tables.h"

namespace compila {

// The record values that the cell's four values hold, or "" for a kind that holds none.
// Values built of two parts (s1 × 10 + d1, vad / 5 + vas × 20) are read back as the parts
// that the built-in texts use: a last part of 0 to 9, and a speed with the rest in steps of 5.
// The few words among them ("approach cell 2 of 4") are in `language`.
std::string decoded_values(const CellaPercorso& cell, Language language);

}  // namespace compila
