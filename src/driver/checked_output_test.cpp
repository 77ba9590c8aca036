/*
 * Writes through an ostream and a CheckedOutput into a device of eight bytes, to see what gets
 * through and which reason is kept.
 */
#include "driver/checked_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <sstream>

namespace compila {
namespace {

// Takes `room` bytes, then fails as a full disk does.
class SmallDevice : public std::stringbuf {
 public:
  explicit SmallDevice(size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type c) override {
    if (str().size() >= room_) {
      errno = ENOSPC;
      return traits_type::eof();
    }
    return std::stringbuf::overflow(c);
  }
  // Goes byte by byte through overflow, so a block is cut at the limit and the count returned says
  // how much fitted.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize done = 0;
    while (done < n && !traits_type::eq_int_type(overflow(s[done]), traits_type::eof())) ++done;
    return done;
  }

 private:
  size_t room_;
};

TEST(CheckedOutput, PassesWritesOnAndKeepsTheReasonOfTheFirstFailure) {
  SmallDevice device(8);
  CheckedOutput checked(device);
  std::ostream out(&checked);
  out << "wrote " << 'a';
  out.flush();
  EXPECT_TRUE(out.good());
  EXPECT_EQ(checked.failure(), "");
  // Seven bytes are in already, so b takes the eighth place and c meets ENOSPC.
  out << "bc";  // one byte too many
  EXPECT_FALSE(out.good());
  EXPECT_EQ(device.str(), "wrote ab");
  // Whatever fails afterwards, the first reason stands.
  errno = ENOENT;
  // With its state cleared the stream tries again, but the kept failure stops the bytes before the
  // device.
  out.clear();
  out << "more";
  out.flush();
  EXPECT_FALSE(out.good());
  EXPECT_EQ(checked.failure(), "No space left on device");
  EXPECT_EQ(device.str(), "wrote ab");
}

}  // namespace
}  // namespace compila
