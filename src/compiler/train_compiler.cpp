#include "compiler/memorizza_dati.h"

namespace compila {

// STUB: replaced by the train compilation
void memorizza_treno(RouteTables&, SourceTexts&, int32_t) {}

}  // namespace compila
