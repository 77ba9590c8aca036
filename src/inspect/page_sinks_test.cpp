/*
 * Checks that both sinks pass their bytes on complete and in order, however these are cut into
 * pieces.
 */
#include "inspect/page_sinks.h"

#include <gtest/gtest.h>

#include <string>

namespace compila {
namespace {

TEST(ScriptTextSink, TurnsEveryLessThanSignIntoItsEscapeAsThePiecesPass) {
  struct Case {
    std::vector<std::string> pieces;
    std::string written;
  };
  // The third case has neighbouring signs, one at the end of a piece and an empty piece between.
  const Case cases[] = {
      {{"{\"a\":1}"}, "{\"a\":1}"},
      {{"\"</script>\""}, "\"\\u003c/script>\""},
      {{"<<", "x<", "", "<"}, "\\u003c\\u003cx\\u003c\\u003c"},
      {{"\"a <b\"", ",\"c\"<"}, "\"a \\u003cb\",\"c\"\\u003c"},
  };
  for (const Case& c : cases) {
    StringSink out;
    ScriptTextSink script(out);
    for (const std::string& p : c.pieces) script.write(p);
    EXPECT_EQ(out.bytes, c.written);
  }
}

TEST(SinkStream, HandsOnEveryByteInOrderByTheFlush) {
  StringSink out;
  SinkStream stream(out);
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    stream << i << ',';
    expected += std::to_string(i) + ",";
  }
  stream << std::string(20000, 'z');
  expected += std::string(20000, 'z');
  // Before the flush only whole buffers of 8 KiB have gone.
  EXPECT_EQ(out.bytes.size() % 8192, 0u);
  stream.flush();
  // The numbers take 10 + 180 + 2700 + 8000 = 10890 digits and 3000 commas; with 20000 letters
  // that makes 33890.
  EXPECT_EQ(out.bytes.size(), 33890u);
  EXPECT_EQ(out.bytes, expected);
}

}  // namespace
}  // namespace compila
