/*
 * Runs the framing on string streams, with no server involved. The reading test puts good and bad
 * frames back to back, so a frame that consumed too little or too much would spoil the results
 * after it.
 */
#include "driver/lsp_jsonrpc.h"

#include <gtest/gtest.h>

#include <sstream>

namespace compila {
namespace {

TEST(LspFraming, ReadsMessagesAndTellsWhatIsWrongWithABadFrame) {
  std::istringstream in(
      "Content-Length: 2\r\n\r\n{}"
      "content-length:  3\r\nContent-Type: x\r\n\r\n[1]"
      "Content-Type: x\r\n\r\n"
      "Content-Length: 12x\r\n\r\n"
      "Content-Length: 9\r\n\r\n123456789"
      "Content-Length: 5\r\n\r\nab");
  // With a limit of 8 bytes, the nine-byte body is one too many, and the cut frame behind it must
  // still be recognised.
  const auto next = [&] { return read_frame(in, 8); };
  Frame f = next();
  EXPECT_EQ(f.status, FrameStatus::message);
  EXPECT_EQ(f.body, "{}");
  f = next();
  EXPECT_EQ(f.status, FrameStatus::message);
  EXPECT_EQ(f.body, "[1]");
  f = next();
  EXPECT_EQ(f.status, FrameStatus::bad_frame);
  EXPECT_EQ(f.problem, "a message without a Content-Length header");
  f = next();
  EXPECT_EQ(f.problem, "the message's Content-Length is not a number");
  f = next();
  EXPECT_EQ(f.status, FrameStatus::too_large);
  EXPECT_EQ(f.problem, "a message of 9 bytes, above the limit of 8 bytes");
  f = next();
  EXPECT_EQ(f.status, FrameStatus::cut_short);
  EXPECT_EQ(f.problem, "the input ended inside a message's body");
  EXPECT_EQ(next().status, FrameStatus::end_of_input);
}

TEST(LspFraming, WritesTheLengthInBytes) {
  std::ostringstream out;
  write_frame(out, "{\"a\":\"è\"}");
  // The text has nine characters, but `è` takes two bytes in UTF-8, which makes 10.
  EXPECT_EQ(out.str(), "Content-Length: 10\r\n\r\n{\"a\":\"è\"}");
}

}  // namespace
}  // namespace compila
