// The finishing pass: one walk over the route cells that adds abbattimento points around
// signals and slowdowns.
#pragma once

#include "compiler/compile_state.h"

namespace compila {

void finish_route(CompileState& t);

}  // namespace compila
