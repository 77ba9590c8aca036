// The `recover` subcommand: the line and train texts that compile back to the three binary
// files of a scenario, for a scenario whose texts are lost.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/file_system.h"

namespace CLI {
class App;
}

namespace compila {

struct OpzioniRecover {
  std::string cartella;                   // the folder of the three binary files
  std::optional<std::string> nome_linea;  // UTF-8; by default the built-in names
  std::optional<std::string> nome_treno;
  std::string uscita = ".";  // the folder for the two texts
  bool force = false;        // replace texts that exist
  bool strict = false;       // write nothing unless the round trip is exact
  bool json = false;
};

CLI::App* aggiungi_recover(CLI::App& app, OpzioniRecover& o);

// Exit code 0 when the texts compile back to the very same files, 1 when something cannot
// be reproduced (the texts are still written unless --strict), an input is missing or
// damaged, or a text exists and --force was not given.
int comando_recover(const OpzioniRecover& o, FileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace compila
