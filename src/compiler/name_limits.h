// Whether every table entry's name fits its record of the ".sim" file, which counts its bytes
// in 16 bits (kMaxNameBytes, scenario/binary_format.h). The compilation checks it, so every command
// accepts and refuses the same scenarios as the writers do.
#pragma once

#include <cstddef>
#include <stdexcept>

#include "compiler/route_tables.h"
#include "scenario/binary_format.h"

namespace compila {

// A table entry whose name does not fit its record.
class NameTooLong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws NameTooLong for the first entry whose name does not fit its record.
void check_names(const RouteTables& t);

}  // namespace compila
