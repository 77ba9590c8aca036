// The subcommands of the command-line tool, free of any argument parser so that tests can
// call them directly. Each returns the process exit code: 0 done, 1 refused or a status
// recorded.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/file_system.h"

namespace compila {

struct OpzioniCompile {
  std::string linea_txt;  // the author's line text, never changed or deleted
  std::string treno_txt;  // the author's train text, likewise
  std::string cartella = ".";
  std::optional<std::string> nome_linea;  // UTF-8; otherwise implied by the file name
  std::optional<std::string> nome_treno;
  bool senza_tracciato = false;  // j = 0: no geometry built, no "_linea.dat" written
  bool continua = false;         // write the files even with a status recorded
  bool rigoroso = false;         // --strict: every warning is an error, nothing is written
  bool json = false;
};

// `compile`: the compilation of the built-in run, on the author's texts.
int comando_compile(const OpzioniCompile& o, FileSystem& fs, std::ostream& out, std::ostream& err);

// `check`: the same compilation; nothing is written.
int comando_check(const OpzioniCompile& o, FileSystem& fs, std::ostream& out, std::ostream& err);

// `sources`: the built-in line and train texts, as the run writes them.
int comando_sources(const std::string& cartella, bool force, FileSystem& fs, std::ostream& out,
                    std::ostream& err);

// `dump`: a binary file as readable text or JSON.
int comando_dump(const std::string& path, bool json, FileSystem& fs, std::ostream& out,
                 std::ostream& err);

}  // namespace compila
