// A folder that holds a replacement a stopped run left unfinished: every command that reads
// its files refuses it and says how it is finished; the next command that writes into it
// finishes it first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_ops_native.h"
#include "platform/replacement_record.h"
#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Folder;
using test::run_program;

// A record as a run stopped between the renames leaves it: the geometry's temporary already
// renamed (so the geometry has its identity), the table's and the cells' still there.
void plant_pending_replacement(const Folder& dir) {
  const std::string table = "~compila-tttttttttt.tmp";
  const std::string cells = "~compila-cccccccccc.tmp";
  test::write_file(dir.file(table), test::read_file(dir.file(test::kTrenoSim)));
  test::write_file(dir.file(cells), test::read_file(dir.file(test::kTrenoDat)));
  const std::vector<ReplacementEntry> entries = {
      {"~compila-gggggggggg.tmp", test::kLineaDat, "",
       native_file_identity(dir.file(test::kLineaDat))},
      {table, test::kTrenoSim, "", native_file_identity(dir.file(table))},
      {cells, test::kTrenoDat, "", native_file_identity(dir.file(cells))}};
  test::write_file(dir.file(std::string(kReplacementRecordName)), replacement_record_text(entries));
}

TEST(PendingFolder, ReadersRefuseAndTheNextWritingRunFinishesTheReplacement) {
  Folder dir;
  Folder other;
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(dir));
  const std::string sim = test::read_file(dir.file(test::kTrenoSim));
  plant_pending_replacement(dir);
  const std::vector<std::string> planted = dir.files();
  const std::string message =
      "compila_scenario: error: the folder '" + dir.path() +
      "' holds files that a stopped run left half replaced ('" +
      dir.file(std::string(kReplacementRecordName)) +
      "'): the next run that writes into the folder finishes the replacement first (the "
      "program itself, or for instance compile ... -o '" +
      dir.path() + "'); read it then\n";
  const std::vector<std::vector<std::string>> readers = {
      {"check", dir.file(test::kLineaTxt), dir.file(test::kTrenoTxt)},
      {"dump", dir.file(test::kTrenoDat)},
      {"dump", dir.file(test::kLineaDat), "--json"},
      {"plot", "--from-binaries", dir.path(), "-o", other.file("x.svg")},
      {"view", "--from-binaries", dir.path(), "-o", other.file("x.html")},
      {"plot", dir.file(test::kLineaTxt), dir.file(test::kTrenoTxt), "-o", other.file("x.svg")},
      {"recover", dir.path(), "-o", other.path()},
  };
  for (const std::vector<std::string>& args : readers) {
    const test::Outcome e = run_program(args);
    EXPECT_EQ(e.code, 1) << args[0] << " " << args[1];
    if (args.back() == "--json") {
      EXPECT_NE(e.out.find("half replaced"), std::string::npos) << e.out;
    } else {
      EXPECT_EQ(e.err, message) << args[0] << " " << args[1];
    }
    EXPECT_EQ(dir.files(), planted) << args[0];
    EXPECT_TRUE(other.files().empty()) << args[0];
  }
  // compile holds its output folder before it reads: the replacement is finished first.
  const test::Outcome done = run_program(
      {"compile", dir.file(test::kLineaTxt), dir.file(test::kTrenoTxt), "-o", dir.path()});
  EXPECT_EQ(done.code, 0) << done.err;
  std::vector<std::string> expected = {test::kTrenoDat, test::kTrenoSim, test::kTrenoTxt,
                                       test::kLineaDat, test::kLineaTxt};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.files(), expected) << "no record, no temporary";
  EXPECT_EQ(test::read_file(dir.file(test::kTrenoSim)), sim);
  EXPECT_EQ(run_program({"dump", dir.file(test::kTrenoSim)}).code, 0);
}

}  // namespace
}  // namespace compila
