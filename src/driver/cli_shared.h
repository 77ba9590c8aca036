// What every subcommand of the command line shares: how it is declared in the table of
// commands, how it refuses, how the scenario names are told and checked, and how a scenario
// is compiled. A command file (cli_plot.cpp, for instance) gives one `prepara_...` function
// that adds its options and returns what runs it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/file_names.h"
#include "compiler/route_tables.h"
#include "compiler/source_texts.h"
#include "inspect/dump.h"
#include "platform/file_system.h"

namespace CLI {
class App;
}

namespace compila {

// A command that cannot do what it was asked. The one handler of the command line writes
// each message on standard error after "compila_scenario: error: " and ends with `codice`.
class Rifiuto : public std::runtime_error {
 public:
  explicit Rifiuto(const std::string& message, int codice = 1)
      : Rifiuto(std::vector<std::string>{message}, codice) {}
  // Several things in the way at once, each told on a line of its own.
  explicit Rifiuto(std::vector<std::string> messaggi, int codice = 1);
  const std::vector<std::string>& messaggi() const { return messaggi_; }
  int codice() const { return codice_; }

 private:
  std::vector<std::string> messaggi_;
  int codice_;
};

// Where a command works: the files, and the two streams of the console.
struct Contesto {
  FileSystem& fs;
  std::ostream& out;
  std::ostream& err;
};

// Runs a parsed command; gives the exit code (0 done, 1 a status recorded) or throws.
using Esecuzione = std::function<int(Contesto&)>;

// Adds a command's options to its subcommand `sub`; what it returns runs the command once the
// command line is parsed (the options it filled live in that function object).
using Preparazione = Esecuzione (*)(CLI::App& sub);

// The names the command line gives with --linea and --treno, UTF-8.
struct NomiDati {
  std::optional<std::string> linea;
  std::optional<std::string> treno;
};

// Adds --linea and --treno to `sub`, filled into `nomi`.
void aggiungi_opzioni_nomi(CLI::App& sub, NomiDati& nomi);

// Both scenario names, checked, in their two forms: UTF-8 for paths, Windows-1252 for the
// files' records and the identity codes.
struct NomiScenario {
  std::string linea_utf8;
  std::string treno_utf8;
  std::string linea_cp1252;
  std::string treno_cp1252;

  FileNames in(const std::string& folder) const { return {folder, linea_utf8, treno_utf8}; }
};

// The names of a scenario compiled from two texts: the given ones, otherwise the ones the file
// names imply ("X_linea.txt" names the line X, "X_T-.txt" the train T). Refuses a name that
// cannot be told or that could steer a file, naming the option that chooses another.
NomiScenario nomi_dai_testi(const NomiDati& dati, const std::string& linea_txt,
                            const std::string& treno_txt);

// The given names, otherwise `linea` and `treno` (the built-in names, for instance); checked
// as above.
NomiScenario nomi_o(const NomiDati& dati, const std::string& linea, const std::string& treno);

// Refuses a file that is not there: "cannot read '<path>': no such file".
void richiedi_file(const FileSystem& fs, const std::string& path);
// The whole file, refused as above when it is not there.
std::string leggi_file(const FileSystem& fs, const std::string& path);

// Makes the folder that a command writes into, refused when it cannot be made.
void crea_cartella_uscita(FileSystem& fs, const std::string& folder);

// Decodes a binary file's bytes with `lettore`; a damaged file is refused with
// "'<path>' is " and what the reader found.
template <typename Lettore>
auto decodifica(const std::string& path, const std::string& bytes, Lettore lettore) {
  try {
    return lettore(bytes);
  } catch (const DumpError& e) {
    throw Rifiuto("'" + path + "' is " + e.what());
  }
}

// One compilation of a scenario into fresh route tables named after `nomi`.
struct Compilazione {
  RouteTables t;
  // The error stop's message, when a reserved field was already taken; the stop is recorded
  // as the last diagnostic too (status and code of cell 1), and the tables are not finished.
  std::optional<std::string> arresto;
};

// Compiles `sources` (with `j` = 0 no plan-view geometry is built). Nothing is written.
Compilazione compila(const NomiScenario& nomi, SourceTexts& sources, int32_t j);
// The author's two texts, read as they are and never deleted.
Compilazione compila_testi(FileSystem& fs, const NomiScenario& nomi, const std::string& linea_txt,
                           const std::string& treno_txt, int32_t j);
// The built-in texts, byte for byte as the run writes them, read back in memory.
Compilazione compila_incorporato(int32_t j);

}  // namespace compila
