#include "scenario/file_records.h"

#include <cmath>

namespace compila {

int64_t round_to(double value) {
  return static_cast<int64_t>(std::nearbyint(value));
}

int64_t cell_of(int64_t p) {
  // The + 1 is added before rounding: 75 m is 2.5, which goes to cell 2.
  return round_to(static_cast<double>(p) / 50.0 + 1.0);
}

}  // namespace compila
