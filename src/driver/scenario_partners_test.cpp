/*
 * Checks on an in-memory folder how line and train texts are paired by file name alone, including
 * a train whose name fits two lines.
 */
#include "driver/scenario_partners.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"

namespace compila {
namespace {

TEST(ScenarioPartners, ALineFindsItsTrainsAndATrainItsLongestLine) {
  MemoryFileSystem fs;
  for (const char* name :
       {"d/Valle_linea.txt", "d/Valle_R 1-.txt", "d/Valle_R 2-.txt", "d/Valle_Alta_linea.txt",
        "d/Valle_Alta_R 3-.txt", "d/Monte_X-.txt", "d/note.txt"}) {
    // Empty content is enough, since the pairing looks at names and not at records.
    fs.files[name] = "";
  }
  // "Valle_Alta_R 3-.txt" is a train of "Valle" too ("Alta_R 3"), but its longest line wins.
  EXPECT_EQ(
      partners_of(fs, "d/Valle_linea.txt"),
      (std::vector<std::string>{"d/Valle_Alta_R 3-.txt", "d/Valle_R 1-.txt", "d/Valle_R 2-.txt"}));
  EXPECT_EQ(partners_of(fs, "d/Valle_Alta_R 3-.txt"),
            (std::vector<std::string>{"d/Valle_Alta_linea.txt"}));
  EXPECT_EQ(partners_of(fs, "d/Valle_R 1-.txt"), (std::vector<std::string>{"d/Valle_linea.txt"}));
  // No "Monte_linea.txt" exists, so this train has no partner; a name of neither kind has none
  // either.
  EXPECT_TRUE(partners_of(fs, "d/Monte_X-.txt").empty());
  EXPECT_TRUE(partners_of(fs, "d/note.txt").empty());
  EXPECT_EQ(text_named("a/b/X_linea.txt"), SourceText::line);
  EXPECT_EQ(text_named("X_T-.txt"), SourceText::train);
  // The bare ending leaves no line name before it.
  EXPECT_EQ(text_named("_linea.txt"), std::nullopt);
}

}  // namespace
}  // namespace compila
