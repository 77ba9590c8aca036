/*
 * Runs the whole of form_load on real files in a fresh folder and judges it by its exit code, the
 * messages shown and the files left behind. The fixture owns the folder, and the recording
 * platform hands its path to the run and keeps the messages in order. Some tests run twice in the
 * same folder, to compare a second result with the first or to see that a fault leaves the first
 * untouched.
 */
#include "driver/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/native_file_system.h"
#include "testing/test_folder.h"

namespace compila {
namespace {

namespace fs = std::filesystem;

// Records what the run shows, and puts the program's folder where the test wants it.
class RecordingPlatform : public Platform {
 public:
  explicit RecordingPlatform(std::string folder) : folder_(std::move(folder)) {}
  void show_wait_notice() override { shown.push_back("[wait]"); }
  void show_message(const std::string& text) override { shown.push_back(text); }
  std::string program_folder() override { return folder_; }
  // Never cleared between runs: two runs through one platform leave two wait notices before a
  // later message.
  std::vector<std::string> shown;

 private:
  std::string folder_;
};

// Paths and listings go through `folder_`, so after new_folder() they refer to the new folder. A
// platform keeps the path it was built with and has to be made after that call.
class RunTest : public ::testing::Test {
 protected:
  // A fresh, empty program folder.
  void new_folder() { folder_ = std::make_unique<TestFolder>(); }
  void SetUp() override { new_folder(); }
  std::string folder() const { return folder_->path().string(); }
  std::string path(const std::string& name) const { return folder_->file(name); }
  // Directory iteration has no fixed order; the set sorts the names, so listings can be compared
  // and walked in step.
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_->path())) {
      found.insert(entry.path().filename().string());
    }
    return found;
  }
  // Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an
  // empty string.
  std::string slurp(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::unique_ptr<TestFolder> folder_;
};

const char* const kDocuments[] = {
    "Torvellanza_Marsega_KT 730_note.txt",
    "Torvellanza_Marsega_KT 730_rallentamenti.txt",
    "Torvellanza_Marsega_KT 730_scheda_treno.txt",
};
const char* const kBinaries[] = {
    "Torvellanza_Marsega_linea.dat",
    "Torvellanza_Marsega_KT 730.sim",
    "Torvellanza_Marsega_KT 730.dat",
};

// The run writes eight files, but the line and train texts are deleted as the compilation reads
// them, which leaves six.
TEST_F(RunTest, ANormalRunLeavesTheSixFilesAndIsSilentButForTheWaitNotice) {
  RecordingPlatform platform(folder());
  EXPECT_EQ(form_load(platform, native_file_system()), 0);
  EXPECT_EQ(platform.shown, std::vector<std::string>{"[wait]"});
  std::set<std::string> expected;
  for (const char* name : kDocuments) expected.insert(name);
  for (const char* name : kBinaries) expected.insert(name);
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(fs::file_size(path("Torvellanza_Marsega_linea.dat")), 6339964u);
  EXPECT_EQ(fs::file_size(path("Torvellanza_Marsega_KT 730.dat")), 95115u);
  EXPECT_EQ(fs::file_size(path("Torvellanza_Marsega_KT 730_scheda_treno.txt")), 12785u);
  EXPECT_EQ(fs::file_size(path("Torvellanza_Marsega_KT 730_rallentamenti.txt")), 3286u);
  // The note is empty but must still exist: file_size throws on a missing file.
  EXPECT_EQ(fs::file_size(path("Torvellanza_Marsega_KT 730_note.txt")), 0u);
}

TEST_F(RunTest, ASecondRunGivesByteIdenticalFiles) {
  RecordingPlatform platform(folder());
  ASSERT_EQ(form_load(platform, native_file_system()), 0);
  std::vector<std::string> first;
  // The names come sorted, so the same index means the same file in both lists as long as the runs
  // leave the same names.
  for (const std::string& name : names()) first.push_back(slurp(name));
  ASSERT_EQ(form_load(platform, native_file_system()), 0);
  std::vector<std::string> second;
  for (const std::string& name : names()) second.push_back(slurp(name));
  EXPECT_EQ(first, second);
}

// A read-only file stops the run at its step: the message names the file, the exit code is
// not 0, the earlier files are written, and no later step runs.
TEST_F(RunTest, AReadOnlyFileEndsTheRunAtItsStep) {
  // The lists follow the run's order: line text, train text, note, rallentamenti, scheda, then the
  // binaries.
  struct Case {
    const char* read_only;
    std::vector<std::string> written_before;
    std::vector<std::string> never_written;
  };
  // With the note blocked, both source texts are still there, because the compilation that deletes
  // them is not reached.
  const std::vector<Case> cases = {
      {"Torvellanza_Marsega_KT 730_note.txt",
       {"Torvellanza_Marsega_linea.txt", "Torvellanza_Marsega_KT 730-.txt"},
       {"Torvellanza_Marsega_KT 730_rallentamenti.txt",
        "Torvellanza_Marsega_KT 730_scheda_treno.txt", "Torvellanza_Marsega_KT 730.sim"}},
      {"Torvellanza_Marsega_KT 730_scheda_treno.txt",
       {"Torvellanza_Marsega_KT 730_note.txt", "Torvellanza_Marsega_KT 730_rallentamenti.txt"},
       {"Torvellanza_Marsega_KT 730.sim", "Torvellanza_Marsega_KT 730.dat",
        "Torvellanza_Marsega_linea.dat"}},
      // The three binary files are one set: none replaces its target unless all can.
      {"Torvellanza_Marsega_KT 730.sim",
       {"Torvellanza_Marsega_KT 730_scheda_treno.txt"},
       {"Torvellanza_Marsega_KT 730.dat", "Torvellanza_Marsega_linea.dat"}},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so a file written in an earlier case cannot be taken for one of
    // this run.
    new_folder();
    { std::ofstream(path(c.read_only)) << "kept"; }
    // The braces above close the stream first, so 'kept' is on disk before the file turns
    // read-only.
    TestFolder::make_read_only(path(c.read_only));
    RecordingPlatform platform(folder());
    EXPECT_NE(form_load(platform, native_file_system()), 0) << c.read_only;
    // Fatal, because the next check indexes the second message.
    ASSERT_EQ(platform.shown.size(), 2u) << c.read_only;
    EXPECT_EQ(platform.shown[1],
              "cannot replace '" + path(c.read_only) + "': the file is read-only");
    EXPECT_EQ(slurp(c.read_only), "kept");
    for (const std::string& name : c.written_before) {
      EXPECT_TRUE(fs::exists(path(name))) << name << " with " << c.read_only;
    }
    for (const std::string& name : c.never_written) {
      EXPECT_FALSE(fs::exists(path(name))) << name << " with " << c.read_only;
    }
  }
}

// Reads the train text back damaged, as when another program changed it between the write
// and the read.
class DamagedTrainText : public NativeFileSystem {
 public:
  std::string read(const std::string& path) const override {
    std::string bytes = NativeFileSystem::read(path);
    // The train text is the one whose name ends in '-.txt'. Its first 'stazione', 8 letters,
    // becomes 'stazione, x,', which puts an extra field into that record; the file on disk stays
    // as written.
    if (path.ends_with("-.txt")) bytes.replace(bytes.find("stazione"), 8, "stazione, x,");
    return bytes;
  }
};

TEST_F(RunTest, AFaultyCompilationReplacesNoBinaryFile) {
  RecordingPlatform platform(folder());
  ASSERT_EQ(form_load(platform, native_file_system()), 0);
  std::vector<std::string> good;
  for (const char* name : kBinaries) good.push_back(slurp(name));
  DamagedTrainText damaged;
  EXPECT_EQ(form_load(platform, damaged), 1);
  // Two wait notices, one from each run, then the fault at index 2.
  ASSERT_EQ(platform.shown.size(), 3u);
  EXPECT_TRUE(platform.shown[2].starts_with("The scenario was compiled with a fault, status "))
      << platform.shown[2];
  std::vector<std::string> after;
  for (const char* name : kBinaries) after.push_back(slurp(name));
  // Compared inside EXPECT_TRUE, so a failure prints the short text and not the contents, over 6
  // MB for the line file.
  EXPECT_TRUE(after == good) << "a faulty compilation replaced the binary files";
  EXPECT_EQ(names().size(), 6u);
}

TEST_F(RunTest, LeftoversOfAKilledRunAreGoneAfterTheNextRun) {
  { std::ofstream(path("~compila-0a1b2c3d4e.tmp")) << std::string(100000, 'x'); }
  { std::ofstream(path("~compila-zzzzzzzzzz.tmp")) << "cut"; }
  RecordingPlatform platform(folder());
  ASSERT_EQ(form_load(platform, native_file_system()), 0);
  // Either leftover still present would make the count more than six; they differ in size and
  // content and share just the form of their names.
  EXPECT_EQ(names().size(), 6u);
}

}  // namespace
}  // namespace compila
