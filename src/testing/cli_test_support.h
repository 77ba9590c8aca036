// What the command-line tests share: a scratch folder, whole-file reads and writes, a way to
// run the tool in-process and collect its exit code and both streams, and the names of the
// built-in texts and of the files compiled from them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "driver/cli.h"
#include "platform/native_file_system.h"
#include "testing/test_folder.h"

namespace compila::test {

// A fresh folder for one test, with its files listed by name.
class Folder {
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

inline std::string read_file(const std::string& path) {
  std::ifstream in(utf8_path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(utf8_path(path), std::ios::binary) << bytes;
}

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

inline Outcome run_program(std::vector<std::string> args) {
  args.insert(args.begin(), "compila_scenario");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out;
  std::ostringstream err;
  Outcome e;
  // Every run starts in English, whatever an earlier one chose with --lang: the tests pin
  // English messages except those that ask for Italian themselves.
  set_language(Language::english);
  e.code =
      run_command_line(static_cast<int>(argv.size()), argv.data(), native_file_system(), out, err);
  e.out = out.str();
  e.err = err.str();
  return e;
}

// The same with `folder` as the current folder, for the outputs named by default.
inline Outcome run_in(const Folder& folder, std::vector<std::string> args) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  Outcome e = run_program(std::move(args));
  std::filesystem::current_path(before);
  return e;
}

// The built-in texts as `sources` writes them, and the three binary files compiled from them
// (sorted by name).
inline const std::string kLineaTxt = "Torvellanza_Marsega_linea.txt";
inline const std::string kTrenoTxt = "Torvellanza_Marsega_KT 730-.txt";
inline const std::string kTrenoDat = "Torvellanza_Marsega_KT 730.dat";
inline const std::string kTrenoSim = "Torvellanza_Marsega_KT 730.sim";
inline const std::string kLineaDat = "Torvellanza_Marsega_linea.dat";
inline const std::vector<std::string> kBinaries = {kTrenoDat, kTrenoSim, kLineaDat};

// Writes the built-in texts into `dir` and compiles them there. A caller that goes on only
// when they are there wraps it in ASSERT_NO_FATAL_FAILURE.
inline void texts_and_binaries(const Folder& dir) {
  ASSERT_EQ(run_program({"sources", "-o", dir.path()}).code, 0);
  ASSERT_EQ(
      run_program({"compile", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", dir.path()}).code, 0);
}

}  // namespace compila::test
