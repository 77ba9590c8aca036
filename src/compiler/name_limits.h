// How long a table entry's name may be: its record of the ".sim" file counts its bytes in 16
// bits. The compilation checks it, so every command accepts and refuses the same scenarios as
// the writers do.
#pragma once

#include <cstddef>
#include <stdexcept>

#include "compiler/route_tables.h"

namespace compila {

inline constexpr size_t kMaxNameBytes = 0xFFFF;

// A table entry whose name does not fit its record.
class NameTooLong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws NameTooLong for the first entry whose name does not fit its record.
void check_names(const RouteTables& t);

}  // namespace compila
