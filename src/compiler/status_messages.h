// What a recorded status says, for the people who read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/statuses.h"  // status_description
#include "compiler/route_tables.h"

namespace compila {

// What a recorded status says, without the field it concerns: its own reason when the
// compilation knew one, otherwise the description of its number (empty for a number with
// none).
Message status_message(const RecordedStatus& d);

// The same as text, after the field it concerns ("station value 1, position: ...").
std::string status_text(const RecordedStatus& d);

// One line about a recorded status: number, description and the position it names.
std::string describe(const RecordedStatus& d);

}  // namespace compila
