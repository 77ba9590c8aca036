#include "compiler/format_reference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace compila {
namespace {

TEST(FormatReference, TheCommittedReferenceIsTheGeneratedOne) {
  std::ifstream in(std::string(COMPILA_SOURCE_DIR) + "/docs/format.md", std::ios::binary);
  const std::string committed{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(committed, format_reference()) << "regenerate it with scripts/format-reference";
}

TEST(FormatReference, ExplainsAStatus) {
  EXPECT_EQ(explain("9"),
            "status 9: a station length is not a multiple of 100\n\n"
            "How to mend it: Give the station a length that is a multiple of 100.\n");
  EXPECT_EQ(explain("14"), std::nullopt);
}

TEST(FormatReference, ExplainsARecordByAnyKeywordTheReaderTakes) {
  const std::string speed =
      "velocita: speed limit (train text, 2 values)\n"
      "The speed limit from the position onward.\n"
      "Records stand in ascending position order, the first at 0 m.\n"
      "\n"
      "  #   value             unit       width   range               note\n"
      "  1   position          m          32-bit  0 to 1000000\n"
      "  2   speed             km/h       32-bit  0 to 1277           stored in steps of 5 km/h "
      "in one byte\n"
      "\n"
      "Errors: `unknown-keyword`, `other-text`, `value-count`, `number-format`, `order`, "
      "`beyond-route-end`, `narrowed-value`. Warnings: `empty-value`, `rounded-value`, "
      "`unusual-value`.\n"
      "\n"
      "Example:\n"
      "  velocita,   17200,   145\n";
  EXPECT_EQ(explain("velocita"), speed);
  EXPECT_EQ(explain("VELOCITA"), speed);
  EXPECT_EQ(explain("curvad2")->substr(0, 9), "curvas4: ");
  EXPECT_EQ(explain("nulla"), std::nullopt);
}

}  // namespace
}  // namespace compila
