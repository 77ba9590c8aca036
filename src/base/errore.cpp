/*
 * Throws the numbered stop and compares signed 16-bit values.
 */
#include "base/errore.h"

namespace compila {

void errore(const std::string& a) {
  throw ErroreStop(a);
}

int16_t minimo(int16_t x, int16_t y) {
  return x > y ? y : x;
}

}  // namespace compila
