// Source texts held in memory, for tests and for compiling texts that are already loaded.
// Deleting a text makes it disappear, as deleting its file would.
#pragma once

#include <optional>
#include <string>

#include "compiler/source_texts.h"

namespace compila {

class MemorySourceTexts : public SourceTexts {
 public:
  MemorySourceTexts(std::optional<std::string> linea, std::optional<std::string> treno)
      : linea_(std::move(linea)), treno_(std::move(treno)) {}

  std::optional<std::string> read_file(TextRole which) override { return slot(which); }
  void remove_text(TextRole which) override { slot(which).reset(); }
  std::string nome(TextRole which) const override {
    return which == TextRole::linea ? "linea.txt" : "treno.txt";
  }
  // Whether the text is still there (not deleted).
  bool present(TextRole which) const {
    return which == TextRole::linea ? linea_.has_value() : treno_.has_value();
  }

 private:
  std::optional<std::string>& slot(TextRole which) {
    return which == TextRole::linea ? linea_ : treno_;
  }
  std::optional<std::string> linea_;
  std::optional<std::string> treno_;
};

}  // namespace compila
