// Recovers texts from damaged binary files: each input is a list of damages to the three
// files of a small compiled scenario. Whatever the damage, recovering must end with texts
// and reports, never a crash, a hang or a sanitizer report; and when nothing is reported,
// the texts must compile back to the damaged files. The check lives with the test support
// (src/testing/recover_check.h), so the regression test replays the findings through it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "testing/recover_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault =
      compila::check_recovery(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "recover_fuzzer: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
