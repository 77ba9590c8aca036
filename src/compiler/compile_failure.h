// A failure inside the compilation that is not a scenario status of its own (a value that
// does not fit its field, a cell beyond its table): the compilation records it as status 25.
#pragma once

#include <stdexcept>
#include <string>

namespace compila {

class CompileFailure : public std::runtime_error {
 public:
  explicit CompileFailure(const std::string& message) : std::runtime_error(message) {}
  // A failure about one value of a record: its line, its column and the field's name.
  CompileFailure(const std::string& message, int riga, int colonna, std::string campo)
      : std::runtime_error(message), riga_(riga), colonna_(colonna), campo_(std::move(campo)) {}

  int riga() const { return riga_; }  // 0 when the failure names no line
  int colonna() const { return colonna_; }
  const std::string& campo() const { return campo_; }

 private:
  int riga_ = 0;
  int colonna_ = 0;
  std::string campo_;
};

}  // namespace compila
