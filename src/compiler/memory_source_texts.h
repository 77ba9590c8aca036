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

  std::optional<std::string> leggi(Testo quale) override { return slot(quale); }
  void elimina(Testo quale) override { slot(quale).reset(); }
  std::string nome(Testo quale) const override {
    return quale == Testo::linea ? "linea.txt" : "treno.txt";
  }
  // Whether the text is still there (not deleted).
  bool presente(Testo quale) const {
    return quale == Testo::linea ? linea_.has_value() : treno_.has_value();
  }

 private:
  std::optional<std::string>& slot(Testo quale) { return quale == Testo::linea ? linea_ : treno_; }
  std::optional<std::string> linea_;
  std::optional<std::string> treno_;
};

}  // namespace compila
