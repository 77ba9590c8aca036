/*
 * Splits the raw values of a route cell back into the record values they were built from.
 * decoded_values chooses the split by the cell's kind; tens and board undo the two packings, and
 * both use floor_div so that the rest is not negative even for a negative value.
 */
#include "inspect/cell_values.h"

#include <initializer_list>
#include <string_view>

namespace compila {

namespace {

// C++ division cuts toward zero, so 1 is taken off when there is a rest and the signs differ: -3
// by 10 gives -1, which tens shows as -1 and 7. The divisor must not be 0.
int32_t floor_div(int32_t a, int32_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::string n(int32_t v) {
  return std::to_string(v);
}

// Pieces are appended, not chained with +: GCC 12 warns falsely about such chains.
std::string cat(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (const std::string_view p : pieces) out.append(p);
  return out;
}

// "s1 1, d1 2" for 12: a value written as high × 10 + low.
std::string tens(std::string_view high, std::string_view low, int32_t v) {
  const int32_t h = floor_div(v, 10);
  return cat({high, " ", n(h), ", ", low, " ", n(v - 10 * h)});
}

// "vas 80, vad 0" for 1600: a board value written as vad / 5 + vas × 20, rounded.
std::string board(std::string_view speed, std::string_view second, int32_t v) {
  // 2802 gives 140 and a rest of 2, shown as 10. The rest runs from 0 to 19, so the second value
  // runs from 0 to 95.
  const int32_t s = floor_div(v, 20);
  return cat({speed, " ", n(s), ", ", second, " ", n((v - 20 * s) * 5)});
}

}  // namespace

std::string decoded_values(const CellaPercorso& c, Language language) {
  // The pattern is translated before the number goes in, so the lookup sees the text with its {1}.
  const auto tell = [language](const char* pattern, int32_t value) {
    return fill_placeholders(tr_in(language, pattern), {n(value)});
  };
  switch (c.tipo) {
    case cell_kind::segnale: {
      // 18 gives rapp 1 and 8 for sx*3+dx, which stays undivided; "sx 2" comes from tempo instead.
      const int32_t rapp = floor_div(c.valore_4, 10);
      return cat({tens("s1", "d1", c.valore_1), ", ", tens("s2", "d2", c.valore_2), ", ",
                  tens("s3", "d3", c.valore_3), ", rapp ", n(rapp), ", sx*3+dx ",
                  n(c.valore_4 - 10 * rapp), c.tempo != 0 ? ", sx 2" : ""});
    }
    case cell_kind::slowdown_end:
    case cell_kind::slowdown_start:
      return cat({"v ", n(c.valore_1), " km/h, d_v ", n(c.valore_2), ", f_tt ", n(c.valore_3)});
    case cell_kind::slowdown_warning:
      return cat({"v ", n(c.valore_1), " km/h, d_v ", n(c.valore_2)});
    case cell_kind::slowdown_approach:
      return tell(N_("approach cell {1} of 4"), c.valore_1);
    case cell_kind::indicatore_v_max:
      return cat({board("vas", "vad", c.valore_1), ", ", board("vbs", "vbd", c.valore_2), ", ",
                  board("vcs", "vcd", c.valore_3), ", ", tens("strisces", "strisced", c.valore_4)});
    case cell_kind::stop:
      return tell(N_("station entry {1}"), c.valore_1);
    case cell_kind::abbattimento:
      return tell(N_("value {1}"), c.valore_1);
    case cell_kind::cartello:
      return tell(N_("caption entry {1}"), c.valore_1);
    default:
      return "";
  }
}

}  // namespace compila
