// Every file of a run lies in one folder and is named from the line name and the train
// identifier: folder, separator, line name, and for train-bound files "_" and the train.
#pragma once

#include <optional>
#include <string>

namespace compila {

struct FileNames {
  std::string folder;
  std::string nome_linea;
  std::string nome_treno;

  std::string linea_txt() const;      // line source text
  std::string treno_txt() const;      // train source text
  std::string note() const;           // notes document
  std::string rallentamenti() const;  // slowdown order
  std::string scheda() const;         // train sheet
  std::string linea_dat() const;      // plan-view geometry
  std::string sim() const;            // station table
  std::string dat() const;            // route cells

 private:
  std::string line_file(const std::string& piece) const;
  std::string train_file(const std::string& piece) const;
};

// The one rule for the name of every file a command writes: why no file can be written at
// `path` ("cannot write '<path>': the name 'aux' is kept by Windows for a device", or a name or
// a whole path longer than its folder allows), in the user's language; nothing when one can.
// `compile`, `check`, `plot`, `view`, `sources` and `recover` refuse by it alike.
std::optional<std::string> path_refusal(const std::string& path);

}  // namespace compila
