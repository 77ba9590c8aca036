// The two markers and the two identity codes stamped into reserved fields of the output.
#pragma once

#include <cstdint>

#include "compiler/route_tables.h"

namespace compila {

int32_t codice_gara_og(const RouteTables& t);
int32_t codice_gara_st(const RouteTables& t);

// Checks that the reserved fields are 0 and stamps them; calls `errore` (1250, 1251) when not.
void timbra_codici(RouteTables& t);

}  // namespace compila
