/*
 * Checks that a pair of texts compiles from memory alone, the paths serving only as names, and
 * that the compiled bytes depend on the values read and not on their spacing.
 */
#include "driver/text_compilation.h"

#include <gtest/gtest.h>

#include "testing/small_texts.h"

namespace compila {
namespace {

TEST(TextCompilation, CompilesTextsInMemoryNamingTheirFilesInConflicts) {
  const std::string linea =
      std::string(test::kLinea)
          .insert(std::string(test::kLinea).find("[fine]"),
                  "cartello_indicatore,  5000,   (A)\r\ncartello_indicatore,  5000,   (B)\r\n");
  // No file exists under these paths; the message below shows only the part after the folder.
  const PairCompilation c =
      compile_pair({linea, test::kTreno, "/x/Valle_linea.txt", "/x/Valle_R 1-.txt"});
  ASSERT_EQ(c.statuses.size(), 1u);
  EXPECT_EQ(c.statuses[0].code, 6);
  EXPECT_EQ(c.statuses[0].detail.text(),
            "a sign caption's cell is already taken by the sign caption at Valle_linea.txt:5");
  EXPECT_EQ(c.warnings.warning_count(), 0u);
  // The bytes follow what the reader takes: blanks between fields change none of them.
  std::string spaced = test::kLinea;
  // Replaces 15 characters, three blanks included, with 13.
  spaced.replace(spaced.find("curvad4,   2000"), 15, "curvad4, 2000");
  std::string turned = test::kLinea;
  turned.replace(turned.find("curvad4"), 7, "curvas4");
  const std::string bytes = compiled_bytes({test::kLinea, test::kTreno, "V_linea.txt", "V_R-.txt"});
  // Rules out an empty result, which compiled_bytes gives when no route is created and which would
  // make the next comparison meaningless.
  EXPECT_GT(bytes.size(), 10000u);
  EXPECT_EQ(compiled_bytes({spaced, test::kTreno, "V_linea.txt", "V_R-.txt"}), bytes);
  EXPECT_NE(compiled_bytes({turned, test::kTreno, "V_linea.txt", "V_R-.txt"}), bytes);
}

}  // namespace
}  // namespace compila
