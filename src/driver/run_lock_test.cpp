// Two processes in one folder: the run with no arguments waits while another holds the
// folder, writes nothing and removes nothing until it is free, then does its whole work.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "testing/cli_test_support.h"
#include "testing/launch.h"

namespace compila {
namespace {

using test::Folder;
using test::kExecutable;
using test::launch;

TEST(RunLock, TheRunWaitsForAFolderThatAnotherProcessHolds) {
  Folder run;
  const std::string exe = test::copy_program(run.file(kExecutable));
  auto held = native_file_system().lock_folder(run.path(), std::chrono::milliseconds(0), {});
  // A leftover of a killed run, planted once the folder is held: only the run that holds the
  // folder may remove it.
  const char* const kLeftover = "~compila-0a1b2c3d4e.tmp";
  test::write_file(run.file(kLeftover), "left by a killed run");
  int code = -1;
  std::thread other([&] { code = launch(exe, ""); });
  // Long enough for the program to start and reach the lock, even under Wine; a slower start
  // only makes the check below see less.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_EQ(run.files(), (std::vector<std::string>{kExecutable, kLeftover}))
      << "the run did not wait for the folder";
  held.reset();
  other.join();

  EXPECT_EQ(code, 0);
  EXPECT_EQ(run.files(), (std::vector<std::string>{
                             "Torvellanza_Marsega_KT 730.dat",
                             "Torvellanza_Marsega_KT 730.sim",
                             "Torvellanza_Marsega_KT 730_note.txt",
                             "Torvellanza_Marsega_KT 730_rallentamenti.txt",
                             "Torvellanza_Marsega_KT 730_scheda_treno.txt",
                             "Torvellanza_Marsega_linea.dat",
                             kExecutable,
                         }));
}

}  // namespace
}  // namespace compila
