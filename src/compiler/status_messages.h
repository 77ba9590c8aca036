// What a recorded status says, for the people who read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/statuses.h"  // descrizione_stato
#include "compiler/route_tables.h"

namespace compila {

// What a recorded status says: its own reason when the compilation knew one, otherwise the
// description of its number ("" for a number with none).
std::string testo_stato(const Diagnostica& d);

// One line about a recorded status: number, description and the position it names.
std::string descrivi(const Diagnostica& d);

}  // namespace compila
