// Writes the compile fuzzer's seed corpus into the folder given as the only argument: the
// built-in line and train texts in the fuzzer's input form (line text, NUL, train text), the
// line text alone, the train text after a tiny line, and a few small hand-made texts.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace {

bool write_seed(const std::string& folder, const std::string& name, const std::string& bytes) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  const std::string linea = compila::text_in_bytes(compila::linea_text());
  const std::string treno = compila::text_in_bytes(compila::treno_text());
  const std::string small =
      "[generale]\r\nlunghezza percorso,    5000\r\nprogressiva chilometrica uno,  0,  0,  0\r\n"
      "sfondo uno,  3\r\nripetizione segnali 4 codici,  1000,  2000\r\n[curve]\r\n"
      "curvad4,  500,  300\r\ncurvas2,  1500,  200\r\npendenza,  0,  5\r\npendenza,  2000,  -3\r\n"
      "montagna,  1000,  1500,  2\r\nindicatori_vmax,  900,  140,  160,  160,  0,  ,  ,  ,  0\r\n"
      "cartello_indicatore,  2500,  (Km 2.5)\r\n[fine]\r\n";
  const std::string small_treno =
      "preambolo, con virgole\r\n[generale]\r\npercentuale massa frenata,  125\r\n"
      "numero vetture,  10\r\nvelocita,  0,  100\r\nvelocita,  2000,  60\r\naderenza,  0,  7\r\n"
      "orologio,    13              40            30 \r\nsabbia,  2\r\n"
      "stazione,  300,  2,  800,  1,  1,  0,  1,  2,  3,  4,  5,  6,  7,  13,  41,  0,  Prima\r\n"
      "segnale,  2000,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10\r\n"
      "rallentamento,  3000,  50,  500,  1,  1,  0\r\nabbattimento,  4000,  150\r\n"
      "stazione,  4000,  4,  400,  1,  1,  1,  1,  2,  3,  4,  5,  6,  7,  13,  50,  0,  "
      "Seconda\r\n"
      "[fine]\r\n";
  bool ok = write_seed(folder, "builtin", linea + '\0' + treno) &&
            write_seed(folder, "builtin-line-only", linea) &&
            write_seed(folder, "builtin-train-small-line", small + '\0' + treno) &&
            write_seed(folder, "small", small + '\0' + small_treno) &&
            write_seed(folder, "small-line-builtin-train", linea + '\0' + small_treno);
  if (!ok) std::cerr << "fuzz_seeds: cannot write into " << folder << "\n";
  return ok ? 0 : 1;
}
