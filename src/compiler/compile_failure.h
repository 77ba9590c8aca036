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
  CompileFailure(Message message, int riga, int column, int end_column, std::string field)
      : std::runtime_error(field.empty() ? message.text() : field + ": " + message.text()),
        message_(std::move(message)),
        line_(riga),
        column_(column),
        end_column_(end_column),
        field_(std::move(field)) {}

  // What went wrong, without the field's name (which what() puts before it).
  const Message& message() const { return message_; }
  int riga() const { return line_; }  // 0 when the failure names no line
  int column() const { return column_; }
  int end_column() const { return end_column_; }
  const std::string& field() const { return field_; }

 private:
  Message message_;
  int line_ = 0;
  int column_ = 0;
  int end_column_ = 0;
  std::string field_;
};

}  // namespace compila
