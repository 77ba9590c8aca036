// Reads the values of one record at the widths the record table gives them, remembering where
// each stood, so that a value that cannot be read, or that a rule refuses, is reported with its
// line, its column and its name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scenario/field_reader.h"
#include "scenario/record_kinds.h"
#include "scenario/record_meanings.h"

namespace compila {

class RecordReader {
 public:
  RecordReader(FieldReader& r, const RecordKind& kind) : r_(r), kind_(kind) {}
  // The record of the table with this canonical keyword ("pendenza").
  RecordReader(FieldReader& r, std::string_view keyword) : RecordReader(r, record_kind(keyword)) {}

  // The next value, read at its width. Throws CompileFailure naming the value when it does
  // not fit, when the text ends before it, or when it lies outside a range that the table
  // refuses with status 25.
  int32_t number();
  std::string text();

  // Where value k (from 1) stood; 0 for a value not read.
  int line(int k) const;
  int column(int k) const;
  int end_column(int k) const;  // the column just past its last byte
  // "station value 6, extension flag".
  std::string field(int k) const { return field_name(kind_, static_cast<size_t>(k - 1)); }
  const ValueSpec& spec(int k) const { return kind_.values[static_cast<size_t>(k - 1)]; }

  // True when `value`, read as value k, lies outside the range its table entry gives.
  bool out_of_range(int k, int64_t value) const { return compila::out_of_range(spec(k), value); }
  // What the table says of value k when it is `value`, outside its range.
  Message out_of_range_reason(int k, int64_t value) const;

  // A failure about value k, already read: the reason, at its place, about its field.
  [[noreturn]] void fail(int k, const Message& reason) const;

 private:
  void start();
  void note_place();

  struct Place {
    int line = 0;
    int column = 0;
    int end_column = 0;
  };

  FieldReader& r_;
  const RecordKind& kind_;
  int read_ = 0;
  std::array<Place, 17> places_{};  // the longest record, the station, has 17 values
};

}  // namespace compila
