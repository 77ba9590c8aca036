// A failure inside the compilation that is not a scenario status of its own (a value that
// does not fit its field, a cell beyond its table): the compilation records it as status 25.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "scenario/diagnostic.h"

namespace compila {

class CompileFailure : public std::runtime_error {
 public:
  explicit CompileFailure(Message message)
      : std::runtime_error(message.text()), message_(std::move(message)) {}
  // A failure about one value of a record: its line, its column span and the field's name
  // ("" when the message names the field itself).
  CompileFailure(Message message, int riga, int colonna, int colonna_fine, std::string campo)
      : std::runtime_error(campo.empty() ? message.text() : campo + ": " + message.text()),
        message_(std::move(message)),
        riga_(riga),
        colonna_(colonna),
        colonna_fine_(colonna_fine),
        campo_(std::move(campo)) {}

  // What went wrong, without the field's name (which what() puts before it).
  const Message& message() const { return message_; }
  int riga() const { return riga_; }  // 0 when the failure names no line
  int colonna() const { return colonna_; }
  int colonna_fine() const { return colonna_fine_; }
  const std::string& campo() const { return campo_; }

 private:
  Message message_;
  int riga_ = 0;
  int colonna_ = 0;
  int colonna_fine_ = 0;
  std::string campo_;
};

}  // namespace compila
