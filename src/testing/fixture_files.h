// The inputs kept in one folder under tests/ (what the fuzzers found, and hand-made cases),
// read whole and listed by file name. The folder's notes (*.md) are not inputs.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace compila::test {

inline std::map<std::string, std::string> fixture_files(const std::string& folder) {
  std::map<std::string, std::string> found;
  const std::filesystem::path path = std::filesystem::path(COMPILA_SOURCE_DIR) / "tests" / folder;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.ends_with(".md")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    found[name] = {std::istreambuf_iterator<char>(in), {}};
  }
  return found;
}

}  // namespace compila::test
