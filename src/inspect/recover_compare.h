// The last check of a recovery: the tables that the recovered texts compile to, against the
// files. Every difference that no earlier report explains is reported at its cell, entry or
// point, naming the field.
#pragma once

#include "compiler/route_tables.h"
#include "inspect/recover_model.h"

namespace compila {

// At most this many cells and entries are told one by one; the rest are counted.
inline constexpr int kMaxDifferenze = 20;

// `passi` are the steps found in the geometry file: when the compiled plan takes the very same
// steps from the same start, its points are the file's without computing them again.
void compare_compiled(const ReadFiles& f, const RouteTables& t, Report& r, const StepsRead& steps);

}  // namespace compila
