// The error stop and the smaller of two values.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace compila {

// Raised by `errore`: the run stops, nothing more is written, and the driver shows the
// message " Errore n. " followed by the number.
class ErroreStop : public std::runtime_error {
 public:
  explicit ErroreStop(const std::string& numero)
      : std::runtime_error(" Errore n. " + numero), numero_(numero) {}
  const std::string& numero() const { return numero_; }

 private:
  std::string numero_;
};

// Stops the run with error number `a` (given as decimal text). Never returns.
[[noreturn]] void errore(const std::string& a);

// `y` when `x` is greater than `y`, otherwise `x`.
int16_t minimo(int16_t x, int16_t y);

}  // namespace compila
