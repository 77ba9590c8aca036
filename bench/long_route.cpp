// Compiles a generated line of the given length and writes its three binary files into the
// given folder, as the program does for its own line. scripts/time-run runs it under
// /usr/bin/time to show how time and peak memory grow with the route length. With --texts it
// also writes the two source texts beside them (Generata_linea.txt, "Generata_T 1-.txt"),
// which compile to the same three files: the inputs of every command at that length.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "compiler/memory_source_texts.h"
#include "output/binary_writers.h"
#include "platform/native_file_system.h"
#include "testing/compile_and_write.h"
#include "testing/generated_line.h"

namespace {

bool write_text(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const bool texts = argc == 4 && std::string(argv[3]) == "--texts";
  if (argc != 3 && !texts) {
    std::cerr << "usage: long_route LENGTH FOLDER [--texts]\n";
    return 2;
  }
  const int32_t length = static_cast<int32_t>(std::strtol(argv[1], nullptr, 10));
  compila::RouteTables t;
  t.nome_linea = "Generata";
  t.nome_treno = "T 1";
  const compila::FileNames names{argv[2], t.nome_linea, t.nome_treno};
  const std::string line = compila::generated_line(length);
  compila::MemorySourceTexts sources(line, compila::kEmptyTreno);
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
  const std::string folder = argv[2];
  if (texts && (!write_text(folder + "/Generata_linea.txt", line) ||
                !write_text(folder + "/Generata_T 1-.txt", compila::kEmptyTreno))) {
    std::cerr << "cannot write the texts into " << folder << "\n";
    return 1;
  }
  return 0;
}
