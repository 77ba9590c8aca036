#include "compiler/route_tables.h"

namespace compila {

bool cella_esiste(const RouteTables& t, int64_t c) {
  return c >= 0 && c < static_cast<int64_t>(t.percorso.size());
}

bool cella_libera(const RouteTables& t, int64_t c) {
  if (!cella_esiste(t, c)) return false;
  const uint8_t tipo = t.percorso[static_cast<size_t>(c)].tipo;
  return tipo == tipo_cella::libera || tipo == tipo_cella::riempitivo_montagna;
}

}  // namespace compila
