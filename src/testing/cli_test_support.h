// What the command-line tests share: a scratch folder, whole-file reads and writes, and a
// way to run the tool in-process and collect its exit code and both streams.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "driver/cli.h"
#include "platform/native_file_system.h"
#include "testing/test_folder.h"

namespace compila::test {

// A fresh folder for one test, with its files listed by name.
class Cartella {
 public:
  std::string path() const { return utf8_text(folder_.path()); }
  std::string file(const std::string& name) const { return folder_.file(name); }
  // The names of the files in the folder, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> names = folder_names(path());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  TestFolder folder_;
};

inline std::string leggi(const std::string& path) {
  std::ifstream in(utf8_path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void scrivi(const std::string& path, const std::string& bytes) {
  std::ofstream(utf8_path(path), std::ios::binary) << bytes;
}

struct Esito {
  int codice = -1;
  std::string out;
  std::string err;
};

inline Esito esegui(std::vector<std::string> args) {
  args.insert(args.begin(), "compila_scenario");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out;
  std::ostringstream err;
  Esito e;
  // Every run starts in English, whatever an earlier one chose with --lang: the tests pin
  // English messages except those that ask for Italian themselves.
  set_language(Language::english);
  e.codice = esegui_riga_di_comando(static_cast<int>(argv.size()), argv.data(),
                                    native_file_system(), out, err);
  e.out = out.str();
  e.err = err.str();
  return e;
}

}  // namespace compila::test
