// The two markers and the two identity codes stamped into reserved fields of the output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/route_tables.h"

namespace compila {

// Stamped into `numero_a` of entry 85 and `valore_1` of cell 1: they mark the two files as
// stamped by this program. Never change them: the simulator recognises the files by them.
inline constexpr int16_t kTableMark = 20713;
inline constexpr int16_t kCellMark = 11587;

// Appended to the two names so that the code text is always long enough. Part of every
// code ever stamped: never change it.
inline constexpr std::string_view kFixedText = "zebvorqinmalufyskpwhcdtgjx";

// Characters of the code text that count; 255 times this fits a 16-bit field.
inline constexpr int kCodeLength = 20;

static_assert(kFixedText.size() == 26);
static_assert(kCodeLength > 6 && kCodeLength < 26);
static_assert(255 * kCodeLength <= INT16_MAX);
static_assert(kTableMark != 0 && kCellMark != 0 && kTableMark != kCellMark);

// The code text: the lower-case (Windows-1252) train and line names of entries 86 and 85, then the
// fixed text, cut to kCodeLength characters.
std::string code_text(const RouteTables& t);

int32_t codice_gara_og(const RouteTables& t);
int32_t codice_gara_st(const RouteTables& t);

// Checks that the reserved fields are 0 and stamps them; calls `errore` (1250, 1251) when not.
// A route without cell 1 cannot carry the stamps: that throws std::runtime_error.
void stamp_codes(RouteTables& t);

}  // namespace compila
