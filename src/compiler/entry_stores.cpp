#include "compiler/entry_stores.h"

namespace compila {

// STUB: the real stores replace these.
void memo_montagna(RouteTables&, int32_t, int32_t, int32_t) {}
void memo_indicatori_v_max(RouteTables&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                           int32_t, int32_t, int32_t) {}
void memo_segnale(RouteTables&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                  int32_t, int32_t, int32_t, int32_t) {}
void memo_rallentamento(RouteTables&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void progressive_ordina(RouteTables&) {}

}  // namespace compila
