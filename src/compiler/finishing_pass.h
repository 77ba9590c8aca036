// The finishing pass: one walk over the route cells that adds abbattimento points around
// signals and slowdowns.
#pragma once

#include "compiler/route_tables.h"

namespace compila {

void rifinisci_percorso(RouteTables& t);

}  // namespace compila
