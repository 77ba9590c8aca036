// One rule for the names of the files a command writes: what compile cannot write, check,
// plot, view and sources refuse alike, with the same message, before anything is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Folder;
using test::run_in;

#ifdef _WIN32
// Unit of the lengths in the expected messages, which differs by platform. The long names built
// here are plain ASCII, so their number is the same in either unit.
constexpr const char* kUnit = "characters";
#else
constexpr const char* kUnit = "bytes";
#endif

// One refused name. In the first test `args` is appended to a command and its two texts; in the
// second it is the whole command line, command included.
struct NameCase {
  const char* what;
  std::vector<std::string> args;  // after the command's own
  std::string message;            // after "compila_scenario: error: "
};

// A line name of 250 letters gives a geometry file name of 260 bytes.
const std::string kLong(250, 'L');

// The reserved name is what stands before the first dot, whatever its case, and the message
// repeats it as typed. The dot inside these line names is what matters: 'lpt1.x' becomes
// 'lpt1.x_linea.dat', whose first part is still 'lpt1', whereas a plain 'lpt1' would give
// 'lpt1_linea.dat', which is no device name. The bytes C2 B9 are the superscript one in UTF-8.
std::vector<NameCase> name_cases() {
  const std::string too_long = "cannot write '" + kLong + "_linea.dat': the file name is 260 " +
                               kUnit + " long, more than the 255 that its folder allows";
  return {
      {"a line name too long for its files", {"--linea", kLong, "--treno", "T"}, too_long},
      {"a line name that Windows takes for a printer port",
       {"--linea", "lpt1.x", "--treno", "T"},
       "cannot write 'lpt1.x_linea.dat': the name 'lpt1' is kept by Windows for a device"},
      {"a line name that Windows takes for the console",
       {"--linea", "CON.txt", "--treno", "T"},
       "cannot write 'CON.txt_linea.dat': the name 'CON' is kept by Windows for a device"},
      {"a line name with a superscript port number",
       {"--linea", "Com\xC2\xB9.1", "--treno", "T"},
       "cannot write 'Com\xC2\xB9.1_linea.dat': the name 'Com\xC2\xB9' is kept by Windows for a "
       "device"},
  };
}

TEST(NameRule, EveryCommandRefusesWhatCompileCannotWriteWithOneMessage) {
  Folder dir;
  // A fatal failure inside a helper ends just the helper; the macro ends the test too, so no
  // command runs on a half-prepared folder.
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(dir));
  const std::vector<std::string> before = dir.files();
  for (const NameCase& c : name_cases()) {
    for (const char* command : {"compile", "check", "plot", "view"}) {
      std::vector<std::string> args = {command, test::kLineaTxt, test::kTrenoTxt};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const test::Outcome e = run_in(dir, args);
      EXPECT_EQ(e.code, 1) << c.what << ", " << command;
      EXPECT_EQ(e.err, "compila_scenario: error: " + c.message + "\n") << c.what << ", " << command;
      // The listing is compared after each command, so a file left by one shows up with the
      // command that wrote it.
      EXPECT_EQ(dir.files(), before) << c.what << ", " << command << ": something was written";
    }
  }
}

// Here the refused name comes from `-o` instead of the line name. For `sources` that is a folder,
// so the message names the first file that would go into it.
TEST(NameRule, TheOutputsOfPlotViewAndSourcesGoByTheSameRule) {
  Folder dir;
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(dir));
  const std::vector<std::string> before = dir.files();
  // 1100 times 4 bytes is 4400, and 'x.svg' makes 4405, over the 4095 limit. Each folder name has
  // three letters, so the limit on a single name cannot be what refuses it.
  std::string deep;
  for (int i = 0; i < 1100; ++i) deep += "abc/";
  const std::vector<NameCase> cases = {
      {"plot",
       {"plot", "-o", "aux.svg"},
       "cannot write 'aux.svg': the name 'aux' is kept by Windows for a device"},
      {"view",
       {"view", "-o", "Nul.page.html"},
       "cannot write 'Nul.page.html': the name 'Nul' is kept by Windows for a device"},
#ifdef _WIN32
      {"view into a device folder",
       {"view", "-o", "com7/x.html"},
       "cannot write 'com7/x.html': the name 'com7' is kept by Windows for a device"},
      {"sources",
       {"sources", "-o", "LPT9"},
       "cannot write 'LPT9\\Torvellanza_Marsega_linea.txt': the name 'LPT9' is kept by Windows "
       "for a device"},
#else
      {"sources, a folder too deep",
       {"sources", "-o", std::string(4080, 's')},
       "cannot write '" + std::string(4080, 's') +
           "/Torvellanza_Marsega_linea.txt': the path is 4110 bytes long, more than the 4095 "
           "that the system allows"},
#endif
      {"plot, a name too long",
       {"plot", "-o", std::string(300, 'p') + ".svg"},
       "cannot write '" + std::string(300, 'p') + ".svg': the file name is 304 " + kUnit +
           " long, more than the 255 that its folder allows"},
#ifndef _WIN32
      {"plot, a path too long",
       {"plot", "-o", deep + "x.svg"},
       "cannot write '" + deep +
           "x.svg': the path is 4405 bytes long, more than the 4095 that the system allows"},
#endif
  };
  // The 4080-letter folder of `sources` breaks both limits, yet the path is what the message must
  // report: 4080, a slash and 29 letters of file name make 4110.
  for (const NameCase& c : cases) {
    const test::Outcome e = run_in(dir, c.args);
    EXPECT_EQ(e.code, 1) << c.what;
    EXPECT_EQ(e.err, "compila_scenario: error: " + c.message + "\n") << c.what;
    EXPECT_EQ(dir.files(), before) << c.what << ": something was written";
  }
}

}  // namespace
}  // namespace compila
