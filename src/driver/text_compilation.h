// One compilation of a line text and a train text held in memory, as the editor's server and
// `fmt` make it: the statuses of both texts (every independent fault, as `check` lists them),
// the warnings of the strict reading, and the bytes of the three files it would write.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compiler/route_tables.h"
#include "scenario/strict_reading.h"

namespace compila {

struct TextPair {
  std::string linea;  // the bytes of each text, Windows-1252
  std::string treno;
  std::string line_path;   // the names the texts have on disk, for the names of the scenario
  std::string train_path;  // and for the messages that point from one text into the other
};

struct PairCompilation {
  RouteTables t;
  std::vector<RecordedStatus> statuses;  // every fault of both texts, in text order
  StrictReport warnings;
  std::optional<std::string> error_stop;
};

PairCompilation compile_pair(const TextPair& texts);

// The three files the pair compiles to, laid end to end (geometry, table, route cells).
std::string compiled_bytes(const TextPair& texts);

}  // namespace compila
