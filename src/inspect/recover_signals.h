// The train's signals, from their cells, their time values and the approach marks that
// still show: the simplest fields whose packed values and marks are those stored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "inspect/recover_model.h"

namespace compila {

// The signals in ascending order, as the records are written: a signal's approach marks
// give way to those of a later signal two, four or six cells further on.
void recupera_segnali(const FileLetti& f, TrenoRecuperato& t, Resoconto& r);

// sx and dx of a signal from its aspect sx·3 + dx; sx is 2 when `sx_due`.
std::array<int32_t, 2> lati(int32_t aspetto, bool sx_due);

// The aspect (0 to 127) whose b-th approach mark is `mark`, when there is one.
std::optional<int32_t> aspetto_da_avviso(uint8_t mark, int b);

}  // namespace compila
