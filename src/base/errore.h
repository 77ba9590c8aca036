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
  explicit ErroreStop(const std::string& number)
      : std::runtime_error(" Errore n. " + number), number_(number) {}
  const std::string& number() const { return number_; }

 private:
  std::string number_;
};

// Stops the run with error number `a` (given as decimal text). Never returns.
[[noreturn]] void errore(const std::string& a);

// `y` when `x` is greater than `y`, otherwise `x`.
int16_t minimo(int16_t x, int16_t y);

}  // namespace compila
