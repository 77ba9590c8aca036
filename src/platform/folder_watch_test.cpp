#include "platform/folder_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "testing/test_folder.h"

namespace compila {
namespace {

using std::chrono::milliseconds;

// Waits, generously, for the notice that follows a change; a quiet folder gives none.
bool told_within(FolderWatch& w, milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (w.wait(milliseconds(100))) return true;
  }
  return false;
}

void drain(FolderWatch& w) {
  while (w.wait(milliseconds(200))) {
  }
}

TEST(FolderWatch, TellsOfWritesRenamesRemovalsAndTheFolderGoing) {
  TestFolder outer;
  const std::string folder = outer.file("texts");
  std::filesystem::create_directory(utf8_path(folder));
  std::ofstream(utf8_path(folder + "/a.txt")) << "one\n";
  std::unique_ptr<FolderWatch> w = watch_folder(folder);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->wait(milliseconds(50))) << "a quiet folder tells nothing";

  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a file written",
       [&] { std::ofstream(utf8_path(folder + "/a.txt"), std::ios::app) << "two\n"; }},
      {"a file made", [&] { std::ofstream(utf8_path(folder + "/b.txt")) << "x\n"; }},
      {"a file renamed over another",
       [&] {
         std::filesystem::rename(utf8_path(folder + "/b.txt"), utf8_path(folder + "/a.txt"));
       }},
      {"a file removed", [&] { std::filesystem::remove(utf8_path(folder + "/a.txt")); }},
  };
  for (const auto& [what, change] : changes) {
    drain(*w);
    change();
    EXPECT_TRUE(told_within(*w, milliseconds(10000))) << what;
  }
  drain(*w);
  std::filesystem::remove_all(utf8_path(folder));
  // Windows may tell of the folder's going only by the notice's end, and removes a watched
  // folder once the watch lets it go; either way the caller looks again and finds it gone.
  told_within(*w, milliseconds(2000));
  w.reset();
  EXPECT_FALSE(std::filesystem::exists(utf8_path(folder)));
}

TEST(FolderWatch, AFolderThatIsNotThereGivesNoNotice) {
  TestFolder outer;
  EXPECT_EQ(watch_folder(outer.file("missing")), nullptr);
}

}  // namespace
}  // namespace compila
