/*
 * Sets up no put area, so single characters reach overflow and blocks reach xsputn at once, and
 * the first failure in either or in sync shuts all three.
 */
#include "driver/checked_output.h"

#include <cerrno>
#include <cstring>

namespace compila {

void CheckedOutput::failed() {
  if (failure_.empty()) failure_ = errno != 0 ? std::strerror(errno) : "the write failed";
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (!failure_.empty()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  // Cleared first, so that a failure that leaves errno alone gets the fallback text instead of a
  // stale reason.
  errno = 0;
  if (traits_type::eq_int_type(target_.sputc(traits_type::to_char_type(c)), traits_type::eof())) {
    failed();
    return traits_type::eof();
  }
  return c;
}

std::streamsize CheckedOutput::xsputn(const char* s, std::streamsize n) {
  if (!failure_.empty()) return 0;
  errno = 0;
  const std::streamsize written = target_.sputn(s, n);
  if (written != n) failed();
  return written;
}

int CheckedOutput::sync() {
  if (!failure_.empty()) return -1;
  errno = 0;
  if (target_.pubsync() != 0) {
    failed();
    return -1;
  }
  return 0;
}

}  // namespace compila
