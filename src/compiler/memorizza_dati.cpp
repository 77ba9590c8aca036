#include "compiler/memorizza_dati.h"

namespace compila {

// STUB: the real compilation replaces this.
void memorizza_dati(RouteTables&, SourceTexts&) {}

}  // namespace compila
