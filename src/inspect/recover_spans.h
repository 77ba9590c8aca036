// The montagna spans, from the kind byte of the cells and the filler cells every fourth
// cell. The written order keeps the kinds: a span that starts 150 m or less after the end of
// the span written before it takes kind 3, so one that must not is preceded by an empty
// span that ends well before it.
#pragma once

#include <vector>

#include "inspect/recover_model.h"

namespace compila {

std::vector<MontagnaRecord> recover_montagne(const std::vector<CellaPercorso>& cells, Report& r);

}  // namespace compila
