// The run and its folder: a program whose folder cannot be found writes nothing anywhere, and a
// run that waits for another run in its folder says so.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "driver/run.h"
#include "platform/native_file_system.h"
#include "testing/cli_test_support.h"
#include "testing/launch.h"

namespace compila {
namespace {

using test::Folder;

class WaitingPlatform : public Platform {
 public:
  explicit WaitingPlatform(std::string folder) : folder_(std::move(folder)) {}
  void show_wait_notice() override { shown.push_back("[wait]"); }
  // The other run ends as soon as this one says that it waits for it.
  void show_folder_wait(const std::string& text) override {
    shown.push_back(text);
    held.reset();
  }
  void show_message(const std::string& text) override { shown.push_back(text); }
  std::string program_folder() override {
    if (folder_.empty()) {
      throw FileError("/proc/self/exe",
                      FileMessage{"cannot find the program's folder: {1}; nothing was written",
                                  {"File name too long"}});
    }
    return folder_;
  }
  std::vector<std::string> shown;
  std::unique_ptr<FolderLock> held;

 private:
  std::string folder_;
};

TEST(RunFolder, TheRunTellsThatItWaitsForAnotherRunInItsFolder) {
  Folder run;
  WaitingPlatform platform(run.path());
  platform.held = native_file_system().lock_folder(run.path(), std::chrono::milliseconds(0), {});
  EXPECT_EQ(form_load(platform, native_file_system()), 0);
  ASSERT_EQ(platform.shown.size(), 2u);
  EXPECT_EQ(platform.shown[1], "Waiting for another run of compila_scenario in the folder '" +
                                   run.path() + "' (at most 60 s)");
  EXPECT_EQ(run.files().size(), 6u);
}

TEST(RunFolder, WithoutItsProgramFolderTheRunRefusesAndWritesNothing) {
  Folder here;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(here.path());
  WaitingPlatform platform("");
  EXPECT_EQ(form_load(platform, native_file_system()), 1);
  std::filesystem::current_path(before);
  EXPECT_EQ(platform.shown,
            (std::vector<std::string>{"[wait]",
                                      "cannot find the program's folder: File name too "
                                      "long; nothing was written"}));
  EXPECT_TRUE(here.files().empty());
}

#ifndef _WIN32
// The real program in a folder deeper than the longest path the system names: it cannot
// learn its folder, and rather than writing into the current folder it refuses.
TEST(RunFolder, AProgramFolderDeeperThanAPathCanNameIsRefused) {
  Folder here;
  const std::string script =
      "cd " + test::quote_arg(here.path()) +
      " && top=$PWD && name=$(printf 'd%.0s' $(seq 250)) && for i in $(seq 20); do mkdir $name "
      "&& cd $name || exit 9; done && cp " +
      test::quote_arg(COMPILA_EXECUTABLE) +
      " ./compila_scenario && { ./compila_scenario 2>\"$top/err\"; echo $? >\"$top/code\"; } && "
      "ls -A >\"$top/listing\" && cd \"$top\" && rm -rf $name";
  ASSERT_EQ(std::system(("bash -c " + test::quote_arg(script)).c_str()), 0);
  EXPECT_EQ(test::read_file(here.file("code")), "1\n");
  // A sanitizer's runtime, which cannot name the program either, may add a note of its own.
  std::string err = test::read_file(here.file("err"));
  if (err.rfind("==", 0) == 0) err.erase(0, err.find('\n') + 1);
  EXPECT_EQ(err,
            "Attendere\ncannot find the program's folder: File name too long; nothing was "
            "written\n");
  EXPECT_EQ(test::read_file(here.file("listing")), "compila_scenario\n");
  EXPECT_EQ(here.files(), (std::vector<std::string>{"code", "err", "listing"}));
}
#endif

}  // namespace
}  // namespace compila
