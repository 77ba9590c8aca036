// Compiles a generated line of the given length and writes its three binary files into the
// given folder, as the program does for its own line. scripts/time-run runs it under
// /usr/bin/time to show how time and peak memory grow with the route length.
#include <cstdlib>
#include <iostream>
#include <string>

#include "compiler/memory_source_texts.h"
#include "output/binary_writers.h"
#include "platform/native_file_system.h"
#include "testing/compile_and_write.h"
#include "testing/generated_line.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: long_route LENGTH FOLDER\n";
    return 2;
  }
  const int32_t length = static_cast<int32_t>(std::strtol(argv[1], nullptr, 10));
  compila::RouteTables t;
  t.nome_linea = "Generata";
  t.nome_treno = "T 1";
  const compila::FileNames names{argv[2], t.nome_linea, t.nome_treno};
  compila::MemorySourceTexts sources(compila::generated_line(length), compila::kTrenoVuoto);
  try {
    compila::test::compile_and_write(t, 1, sources, compila::native_file_system(), names);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  if (t.codice_errore != 0) {
    std::cerr << "status " << t.codice_errore << " at " << t.posizione_errore << "\n";
    return 1;
  }
  return 0;
}
