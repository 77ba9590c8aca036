#include "driver/view_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/cli_test_support.h"
#include "testing/launch.h"

namespace compila {
namespace {

#ifndef _WIN32
using test::Folder;

struct ProgramRun {
  int code = -1;
  std::string out;
  std::string err;
};

// The real program `exe` with `args` (already quoted), its streams kept in `scratch`.
ProgramRun run_program(const std::string& exe, const std::string& args, const Folder& scratch) {
  const std::string out = scratch.file("out.txt");
  const std::string err = scratch.file("err.txt");
  const int status = std::system((test::quote_arg(exe) + " " + args + " >" + test::quote_arg(out) +
                                  " 2>" + test::quote_arg(err))
                                     .c_str());
  ProgramRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::read_file(out),
               test::read_file(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

// `view --serve` of the program hands its run to the server program beside it: the same
// arguments (the language too), and that program's refusals and exit status.
TEST(ViewServeProgram, TheServerProgramTakesTheSameArgumentsAndGivesTheStatus) {
  Folder texts;
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(texts));
  // A line too short for the train's records: the compilation records status 15.
  test::write_file(texts.file("Rotta_linea.txt"),
                   "[generale]\r\nlunghezza percorso, 10\r\n[fine]\r\n");
  std::filesystem::copy_file(texts.file(test::kTrenoTxt), texts.file("Rotta_T 1-.txt"));
  const struct {
    std::string args;
    int code;
    std::string err;
  } cases[] = {
      {"view --serve", 1, "compila_scenario: error: --serve needs the two texts to follow\n"},
      {"--lang it view --serve", 1,
       "compila_scenario: errore: --serve richiede i due testi da seguire\n"},
      {"view --serve " + test::quote_arg(texts.file("Assente_linea.txt")) + " " +
           test::quote_arg(texts.file(test::kTrenoTxt)),
       1,
       "compila_scenario: error: cannot read '" + texts.file("Assente_linea.txt") +
           "': no such file\n"},
      {"view --serve " + test::quote_arg(texts.file("Rotta_linea.txt")) + " " +
           test::quote_arg(texts.file("Rotta_T 1-.txt")),
       1,
       texts.file("Rotta_T 1-.txt") +
           ":18:13: error: speed limit value 1, position: 17200 m lies beyond the route cells (at "
           "most 6900 m) [15] (17200 m)\ncompila_scenario: error: no page: the compilation "
           "recorded status 15\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = run_program(COMPILA_EXECUTABLE, c.args, texts);
    EXPECT_EQ(r.code, c.code) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
}

// Without a server program it can start beside it, the program says which program it misses
// and starts nothing; the rest of the program works as before.
TEST(ViewServeProgram, AServerProgramThatCannotStartIsNamed) {
  Folder texts;
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(texts));
  const std::string texts_args = test::quote_arg(texts.file(test::kLineaTxt)) + " " +
                                 test::quote_arg(texts.file(test::kTrenoTxt));
  const struct {
    std::string beside;  // what lies as the server program: nothing, or these bytes
    std::string missing_part;
  } cases[] = {
      {"", "which is missing: it comes beside this program in its archive"},
      {"#!/bin/sh\nexit 0\n", "which cannot be started: Permission denied"},
  };
  for (const auto& c : cases) {
    Folder bin;
    const std::string exe = test::copy_program(bin.file(test::kExecutable));
    std::vector<std::string> files = {test::kExecutable};
    if (!c.beside.empty()) {
      // Not executable: the bytes of a program that would start, without the right to.
      test::write_file(bin.file("compila_scenario_serve"), c.beside);
      files.push_back("compila_scenario_serve");
    }
    const ProgramRun r = run_program(exe, "view --serve " + texts_args, texts);
    EXPECT_EQ(r.code, 1) << c.missing_part;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "compila_scenario: error: --serve needs the viewer server program " +
                         bin.path() + "/compila_scenario_serve, " + c.missing_part + "\n");
    EXPECT_EQ(bin.files(), files);
    EXPECT_EQ(run_program(exe, "check " + texts_args, texts).code, 0);
  }
}
#endif

}  // namespace
}  // namespace compila
