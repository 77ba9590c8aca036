// Recovering a compiled scenario: the line text and the train text that compile back to
// the same three files, byte for byte. Each part of the files comes back as the records
// that make it; what the finishing pass and the stamps make is left to the compilation.
// The recovered texts are compiled once more and compared with the files, so that whatever
// no text can reproduce is reported with its cell, entry or point.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "inspect/recover_model.h"

namespace compila {

struct RecoveredTexts {
  std::string linea;                           // the bytes of the line text
  std::string treno;                           // the bytes of the train text
  std::vector<Unreproducible> unreproducible;  // empty when the round trip is exact
};

// `nome_linea` and `nome_treno` are the scenario's names in Windows-1252, as the files hold
// them; `sorgenti` names the files in the preamble, in Windows-1252 too. `avanzamento`, when
// given, hears how many tries a long search for the abbattimento records has made.
RecoveredTexts recover_scenario(const ReadFiles& f, const std::string& nome_linea,
                                const std::string& nome_treno, const std::string& sources,
                                const std::function<void(int)>& avanzamento = {});

// The reports as lines: "FILE: cell 1371 (68500 m): ...". `nomi` are the three files'
// names, in the order route cells, table, geometry.
std::string unreproducible_line(const Unreproducible& i, const std::string& file);

}  // namespace compila
