// The run and the command line in folders as users name them write the same bytes as in a
// plain folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "driver/run.h"
#include "testing/awkward_folders.h"
#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Folder;
using test::read_file;

// Hands form_load the folder under test and gathers its messages in `shown`, which the assertions
// print when a run fails.
class FolderPlatform : public Platform {
 public:
  explicit FolderPlatform(std::string folder) : folder_(std::move(folder)) {}
  void show_wait_notice() override {}
  void show_message(const std::string& text) override { shown += text; }
  std::string program_folder() override { return folder_; }
  std::string shown;

 private:
  std::string folder_;
};

const char* const kSix[] = {
    "Torvellanza_Marsega_linea.dat",
    "Torvellanza_Marsega_KT 730.sim",
    "Torvellanza_Marsega_KT 730.dat",
    "Torvellanza_Marsega_KT 730_note.txt",
    "Torvellanza_Marsega_KT 730_rallentamenti.txt",
    "Torvellanza_Marsega_KT 730_scheda_treno.txt",
};

// Keyed by bare file name, not by path, so that maps read from two different folders are equal
// exactly when the bytes are.
std::map<std::string, std::string> the_six(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const char* name : kSix) files[name] = read_file(join_path(folder, name));
  return files;
}

TEST(AnyFolder, TheRunWritesTheSameSixFiles) {
  Folder plain;
  FolderPlatform reference(plain.path());
  // An assertion, not an expectation: without a good reference run the comparisons below would
  // mean nothing.
  ASSERT_EQ(form_load(reference, native_file_system()), 0) << reference.shown;
  const auto expected = the_six(plain.path());
  Folder root;
  for (const test::AwkwardFolder& folder : test::awkward_folders(root.path())) {
    // Made through the program's own file system, so a path it cannot create fails here, before
    // the run.
    ASSERT_NO_THROW(native_file_system().make_folder(folder.path)) << folder.what;
    FolderPlatform platform(folder.path);
    ASSERT_EQ(form_load(platform, native_file_system()), 0)
        << folder.what << ": " << platform.shown;
    EXPECT_EQ(the_six(folder.path), expected) << folder.what;
  }
}

// Chains two commands: `sources` writes the texts, `compile` reads them back, and the result is
// held against what form_load wrote in the plain folder.
TEST(AnyFolder, SourcesAndCompileTakeAndWriteAnyPath) {
  Folder plain;
  FolderPlatform reference(plain.path());
  ASSERT_EQ(form_load(reference, native_file_system()), 0) << reference.shown;
  Folder root;
  for (const test::AwkwardFolder& folder : test::awkward_folders(root.path())) {
    std::filesystem::create_directories(utf8_path(folder.path));
    // The test makes neither subfolder; the commands have to create them under the awkward path.
    const std::string texts = join_path(folder.path, "testi");
    const std::string out = join_path(folder.path, "uscita e prove");
    const test::Outcome sources = test::run_program({"sources", "-o", texts});
    ASSERT_EQ(sources.code, 0) << folder.what << ": " << sources.err;
    // No name options are given: line and train are taken from the text names, so
    // `Torvellanza_Marsega_KT 730-.txt` has to yield the train `KT 730` for the outputs to be
    // found below.
    const test::Outcome compiled =
        test::run_program({"compile", join_path(texts, "Torvellanza_Marsega_linea.txt"),
                           join_path(texts, "Torvellanza_Marsega_KT 730-.txt"), "-o", out});
    ASSERT_EQ(compiled.code, 0) << folder.what << ": " << compiled.err;
    // Only the binary files are compared, as `compile` writes the three documents only when given
    // --documents.
    for (const char* name : {"Torvellanza_Marsega_linea.dat", "Torvellanza_Marsega_KT 730.sim",
                             "Torvellanza_Marsega_KT 730.dat"}) {
      EXPECT_EQ(read_file(join_path(out, name)), read_file(plain.file(name)))
          << folder.what << " " << name;
    }
  }
}

}  // namespace
}  // namespace compila
