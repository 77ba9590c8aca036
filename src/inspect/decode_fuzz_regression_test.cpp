// Every input under tests/decode_fuzz_regressions/ goes through the decode fuzzer's check:
// refused with its kind named, or dumped as text and valid JSON and written back to the same
// bytes. The hand-made fixtures also pin which of them are refused, and where.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "testing/decode_check.h"
#include "testing/fixture_files.h"

namespace compila {
namespace {

std::map<std::string, std::string> fixtures() {
  return test::fixture_files("decode_fuzz_regressions");
}

TEST(DecodeFuzzRegression, EveryFixtureKeepsTheDecodersPromise) {
  const auto found = fixtures();
  ASSERT_FALSE(found.empty());
  for (const auto& [name, bytes] : found) EXPECT_EQ(check_decoding(bytes), "") << name;
}

std::string refusal(const std::string& input) {
  const std::string_view file = std::string_view(input).substr(1);
  try {
    switch (static_cast<unsigned char>(input.at(0)) % 3) {
      case 0:
        read_cells(file);
        break;
      case 1:
        read_table(file);
        break;
      default:
        read_track(file);
    }
  } catch (const DumpError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(DecodeFuzzRegression, HandMadeFixturesAreRefusedWhereTheyBreak) {
  const std::map<std::string, std::string> expected{
      {"cells-one-byte-short",
       "not a route-cell file: its 14 bytes are not a whole number of 15-byte cells"},
      {"cells-kind-byte-3", "accepted"},
      {"table-name-count-past-the-end",
       "not a table (.sim) file: the name of entry 0 at byte 16 holds 65535 bytes, past the end "
       "of the file"},
      {"table-one-byte-after-the-entries",
       "not a table (.sim) file: 1 bytes follow its 87 entries"},
      {"table-high-bytes-in-names", "accepted"},
      {"geometry-not-finite", "accepted"},
      {"geometry-unknown-tag",
       "not a geometry (_linea.dat) file: element 0 at byte 0 has the tag 65535 (only 0, 2 and 5 "
       "occur)"},
      {"geometry-halves-shifted",
       "not a geometry (_linea.dat) file: point 0 has an int16 x but an empty y, so its two "
       "halves do not line up"},
      {"geometry-int16-extremes", "accepted"},
  };
  const auto found = fixtures();
  for (const auto& [name, message] : expected) {
    const auto it = found.find(name);
    ASSERT_NE(it, found.end()) << name << " is missing";
    EXPECT_EQ(refusal(it->second), message) << name;
  }
}

}  // namespace
}  // namespace compila
