// Standard output that remembers why its first write failed. A stream that fails says only
// that it failed, and by the time the command ends errno tells of whatever failed last, so
// the reason is taken at the moment of the failure.
#pragma once

#include <streambuf>
#include <string>

namespace compila {

// Passes every write and flush on to `target` unchanged; once one fails, every later one
// fails too, so that the stream in front of it stops.
class CheckedOutput : public std::streambuf {
 public:
  explicit CheckedOutput(std::streambuf& target) : target_(target) {}
  // The system's reason for the first failed write or flush; empty while none failed.
  const std::string& failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void failed();

  std::streambuf& target_;
  std::string failure_;
};

}  // namespace compila
