// Feeds arbitrary bytes to the binary decoder and to the text and JSON dumps: the first byte
// picks the kind of file (route cells, table, geometry), the rest is the file. Whatever the
// bytes, a damaged file must be refused with its kind and byte named, and a file that
// decodes must dump as text and as valid JSON and write back to the same bytes; any crash,
// hang, sanitizer report or broken promise is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "testing/decode_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault =
      compila::check_decoding(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "decode_fuzzer: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
