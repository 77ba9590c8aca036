/*
 * Pins the text that decoded_values gives for hand-made cells of the kinds it knows and of two
 * that hold nothing. The cases form one table of cell and expected English text, which a single
 * loop compares.
 */
#include "inspect/cell_values.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

// The kind is given as a bare number, so the table also pins the numbers behind the cell_kind
// names. Values left out are 0.
CellaPercorso cell(uint8_t tipo, int16_t v1, int16_t v2 = 0, int16_t v3 = 0, int16_t v4 = 0,
                   uint8_t tempo = 0) {
  CellaPercorso c;
  c.tipo = tipo;
  c.valore_1 = v1;
  c.valore_2 = v2;
  c.valore_3 = v3;
  c.valore_4 = v4;
  c.tempo = tempo;
  return c;
}

// The signal case has a tempo of 210, which is what adds "sx 2" at its end; kinds 11 and 0 take
// the default branch and give an empty text.
TEST(CellValues, EachKindReadsBackIntoTheValuesOfItsRecord) {
  const std::pair<CellaPercorso, const char*> cases[] = {
      // indicatori_vmax, 900, 80, 90, 95, 2, , , , 0
      {cell(6, 1600, 1800, 1900, 20),
       "vas 80, vad 0, vbs 90, vbd 0, vcs 95, vcd 0, strisces 2, strisced 0"},
      // vad 12 is stored as 12 / 5 = 2.4, rounded to 2: read back as 10
      {cell(6, 2802, 0, 0, 1),
       "vas 140, vad 10, vbs 0, vbd 0, vcs 0, vcd 0, strisces 0, strisced 1"},
      // segnale, 74300, 2, 2, 3, 1, 1, 2, 2, 1, 1, 210
      {cell(1, 22, 31, 11, 18, 210), "s1 2, d1 2, s2 3, d2 1, s3 1, d3 1, rapp 1, sx*3+dx 8, sx 2"},
      {cell(3, 50, 50, 7), "v 50 km/h, d_v 50, f_tt 7"},
      {cell(2, 50, 0, 0), "v 50 km/h, d_v 0, f_tt 0"},
      {cell(4, 60, 0), "v 60 km/h, d_v 0"},
      {cell(5, 3, 3), "approach cell 3 of 4"},
      {cell(10, 1), "station entry 1"},
      {cell(12, 180), "value 180"},
      {cell(14, 80), "caption entry 80"},
      {cell(11, 0), ""},
      {cell(0, 0), ""},
  };
  for (const auto& [c, text] : cases) EXPECT_EQ(decoded_values(c, Language::english), text);
}

}  // namespace
}  // namespace compila
