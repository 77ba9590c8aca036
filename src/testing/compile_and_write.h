// Compiles two texts and writes the three binary files whenever the route cells exist, as
// `compile --keep-going` does: the reference that command-line tests compare files with.
#pragma once

#include <cstdint>

#include "base/file_names.h"
#include "compiler/compilation.h"
#include "output/binary_writers.h"
#include "platform/file_system.h"

namespace compila::test {

inline void compile_and_write(RouteTables& t, int32_t j, SourceTexts& sources, FileSystem& fs,
                              const FileNames& names) {
  compila_scenario(t, j, sources);
  if (t.route_created) write_binary_files(fs, names, t);
}

}  // namespace compila::test
