// Plain descriptions of the compile statuses, for the people who read them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/route_tables.h"

namespace compila {

// What status `codice` means, in a few words ("" for a number no part records).
std::string_view descrizione_stato(int32_t codice);

// What a recorded status says: its own reason when the compilation knew one, otherwise the
// description of its number ("" for a number with none).
std::string_view testo_stato(const Diagnostica& d);

// One line about a recorded status: number, description and the position it names.
std::string descrivi(const Diagnostica& d);

}  // namespace compila
