// Reads the values of one record at the widths its kind gives them, remembering where each
// stood, so that a value that cannot be read, or that a rule refuses, is reported with its
// line, its column and its name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "compiler/record_fields.h"
#include "scenario/field_reader.h"

namespace compila {

class RecordReader {
 public:
  RecordReader(FieldReader& r, const TipoRecord& tipo) : r_(r), tipo_(tipo) {}

  // The next value, read at its width. Throws CompileFailure naming the value when it does
  // not fit, or when the text ends before it.
  int32_t numero();
  std::string testo();

  // Where value k (from 1) stood; 0 for a value not read.
  int riga(int k) const;
  int colonna(int k) const;
  // "station value 6, extension flag".
  std::string campo(int k) const { return nome_campo(tipo_, k); }

  // A failure about value k, already read: "<field>: <motivo>" at its place.
  [[noreturn]] void fallisci(int k, const std::string& motivo) const;

 private:
  void inizia();
  void annota();

  struct Luogo {
    int riga = 0;
    int colonna = 0;
  };

  FieldReader& r_;
  const TipoRecord& tipo_;
  int letti_ = 0;
  std::array<Luogo, 17> luoghi_{};  // the longest record, the station, has 17 values
};

}  // namespace compila
