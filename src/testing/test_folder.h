// A fresh folder under the system's temporary directory for one test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/file_names.h"

namespace compila {

// The program's paths are UTF-8 strings; std::filesystem takes and gives them in the system's
// narrow code page on Windows unless told they are UTF-8.
inline std::filesystem::path utf8_path(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}
inline std::string utf8_text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The names in a folder. On Windows through the wide API: std::filesystem of mingw-w64
// cannot list a folder whose path is longer than 260 characters (it lists the current folder
// instead).
std::vector<std::string> folder_names(const std::string& folder);
// Removes a folder and all it holds, read-only files too, however long its path.
void remove_tree(const std::string& folder);

class TestFolder {
 public:
  TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            (std::string("compila_") + info->test_suite_name() + "_" + info->name() + "_" +
             std::to_string(random()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() { remove_tree(utf8_text(path_)); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return utf8_text(path_ / utf8_path(name)); }
  // How many files and folders it holds.
  size_t entries() const { return folder_names(utf8_text(path_)).size(); }
  // Takes every write permission away from a file.
  static void make_read_only(const std::string& file) {
    std::filesystem::permissions(utf8_path(file),
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
  }
  // The scenario's file names in this folder.
  FileNames names() const { return FileNames{utf8_text(path_), "Torvellanza_Marsega", "KT 730"}; }

 private:
  std::filesystem::path path_;
};

}  // namespace compila
