// Writes the decode fuzzer's seed corpus into the folder given as the only argument: small
// files of each kind cut from the built-in scenario's tables, in the fuzzer's input form (a
// byte that picks the kind, then the file).
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compilation.h"
#include "compiler/geometry.h"
#include "compiler/memory_source_texts.h"
#include "output/binary_writers.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace {

std::string scritto(void (*writer)(compila::ByteSink&, const compila::RouteTables&),
                    const compila::RouteTables& t) {
  compila::StringSink sink;
  writer(sink, t);
  return sink.bytes;
}

bool write_seed(const std::string& folder, const std::string& name, char kind,
                const std::string& bytes) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.put(kind);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: decode_seeds FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  compila::RouteTables t;
  t.nome_linea = "Torvellanza_Marsega";
  t.nome_treno = "KT 730";
  compila::MemorySourceTexts sources(compila::testo_in_byte(compila::testo_linea()),
                                     compila::testo_in_byte(compila::testo_treno()));
  compila::compila_scenario(t, 1, sources);

  // The first cells (the stamped cell 1 among them) and the first metres of the geometry,
  // with the two empty points that end every compiled geometry.
  compila::RouteTables piccolo = t;
  piccolo.percorso.resize(std::min<size_t>(piccolo.percorso.size(), 40));
  std::vector<compila::PuntoTracciato> punti = compila::tabella_punti(t.piano_tracciato);
  punti.resize(std::min<size_t>(punti.size(), 60));
  punti.push_back({});
  punti.push_back({});
  compila::StringSink geometry;
  compila::write_geometry_points(geometry, punti);
  compila::RouteTables una_voce;
  una_voce.tabella[85].nome = "Torvellanza_Marsega";

  const std::string sim = scritto(compila::scrivi_tabella, t);
  bool ok = write_seed(folder, "cells", 0, scritto(compila::scrivi_percorso, piccolo)) &&
            write_seed(folder, "table", 1, sim) &&
            write_seed(folder, "table-cut", 1, sim.substr(0, sim.size() / 2)) &&
            write_seed(folder, "table-one-name", 1, scritto(compila::scrivi_tabella, una_voce)) &&
            write_seed(folder, "geometry", 2, geometry.bytes);
  if (!ok) std::cerr << "decode_seeds: cannot write into " << folder << "\n";
  return ok ? 0 : 1;
}
