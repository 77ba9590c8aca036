// Every source line a command echoes under a warning or an error is cut to 160 bytes, whatever
// the line's length and whatever the warning: a text of one enormous line cannot flood the
// terminal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Folder;
using test::run_program;

size_t longest_line(const std::string& text) {
  std::istringstream in(text);
  size_t longest = 0;
  for (std::string line; std::getline(in, line);) longest = std::max(longest, line.size());
  return longest;
}

TEST(EchoCut, EveryKindOfWarningEchoesAtMost160BytesOfItsLine) {
  struct Case {
    const char* kind;
    std::string line;  // put in the gradients of the built-in line text
  };
  const std::string tail(5000, 'x');
  // A byte fault inside a number reads as a number that is not one, and a blank before a long
  // tail as a value too many: the faults of the text go in a sign's caption, and a control
  // byte right after a number.
  const std::string caption = "cartello_indicatore,  30500,  ";
  const std::vector<Case> cases = {
      {"value-count", "pendenza,  30500,   6, " + std::string(5000, '9')},
      {"unknown-keyword", "pendenzx,  30500,   6 " + tail},
      {"tab", caption + "A\tB" + tail},
      {"control-byte", "pendenza,  30500,   6" + std::string(5000, '\x01')},
      {"not-windows-1252", caption + std::string(5000, '\x81')},
      {"utf8", caption + std::string(2500 * 2, 'a').replace(0, 4, "\xC3\xA0\xC3\xA0")},
      {"number-format", "pendenza,  30500.5,   6 " + tail},
  };
  for (const Case& c : cases) {
    Folder dir;
    ASSERT_EQ(run_program({"sources", "-o", dir.path()}).code, 0);
    std::string text = test::read_file(dir.file(test::kLineaTxt));
    const size_t at = text.find("pendenza,  30400,");
    ASSERT_NE(at, std::string::npos);
    text.insert(text.find('\n', at) + 1, c.line + "\r\n");
    test::write_file(dir.file(test::kLineaTxt), text);
    const test::Outcome e =
        run_program({"check", dir.file(test::kLineaTxt), dir.file(test::kTrenoTxt)});
    EXPECT_NE(e.err.find(std::string("[") + c.kind + "]"), std::string::npos) << c.kind << e.err;
    // The longest echo is 160 shown bytes and "...", each of them at most three bytes of UTF-8
    // ("\xHH" for an error's control byte is four).
    EXPECT_LE(longest_line(e.err), 4u * 160u + 3u) << c.kind;
    EXPECT_EQ(e.err.find(std::string(200, 'x')), std::string::npos) << c.kind;
    EXPECT_EQ(e.err.find(std::string(200, '9')), std::string::npos) << c.kind;
  }
}

TEST(EchoCut, ATextOfNulBytesEchoesAFewLinesOnly) {
  Folder dir;
  ASSERT_EQ(run_program({"sources", "-o", dir.path()}).code, 0);
  test::write_file(dir.file("N_linea.txt"), std::string(4 << 20, '\0'));
  const test::Outcome e = run_program({"check", dir.file("N_linea.txt"), dir.file(test::kTrenoTxt),
                                       "--linea", "N", "--treno", "T"});
  // Refused before it is read, in one short line.
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.err, "compila_scenario: error: '" + dir.file("N_linea.txt") +
                       "' is a binary file, not a line text\n");
}

}  // namespace
}  // namespace compila
