// The entry stores: each turns one source record into route cells and reports a rejected
// entry through `codice_errore`. And the ordering of the three kilometre references.
#pragma once

#include <cstdint>

#include "compiler/compile_state.h"

namespace compila {

// A montagna span from `inizio` to `fine` metres of kind `tipo` (above 10: with fillers).
void memo_montagna(CompileState& t, int32_t inizio, int32_t fine, int32_t tipo);

// A speed-limit board. Throws CompileFailure when a board value does not fit 16 bits.
void memo_indicatori_v_max(CompileState& t, int32_t posizione, int32_t vas, int32_t vbs,
                           int32_t vcs, int32_t strisces, int32_t vad, int32_t vbd, int32_t vcd,
                           int32_t strisced);

void memo_segnale(CompileState& t, int32_t posizione, int32_t sx, int32_t s1, int32_t s2,
                  int32_t s3, int32_t rapp, int32_t dx, int32_t d1, int32_t d2, int32_t d3,
                  int32_t tempo);

void memo_rallentamento(CompileState& t, int32_t x, int32_t v, int32_t l, int32_t f_tt,
                        int32_t f_ta, int32_t d_v);

// Puts the kilometre references of entries 81 to 83 into their final order.
void progressive_ordina(CompileState& t);

}  // namespace compila
