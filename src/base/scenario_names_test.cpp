/*
 * Pins which scenario names are refused and for what reason, and which names the source file names
 * imply. The refusal cases look for a piece of the English message, so they need the process
 * language to be English, its default. The file-name cases cover wrong endings, empty remainders
 * and folders that resemble a name.
 */
#include "base/scenario_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

struct RefusedName {
  std::string name;
  std::string reason;  // a piece of the message
};

TEST(ScenarioNames, RefusesEveryNameThatCouldSteerAFileOrNotBeStored) {
  // The NUL case gives its length, since a plain literal would end at the NUL and leave the
  // acceptable name "a".
  const std::vector<RefusedName> cases{
      {"", "empty"},
      {".", "\".\""},
      {"..", "\"..\""},
      {"a/b", "path separator"},
      {"../up", "path separator"},
      {"a\\b", "path separator"},
      {"a\tb", "control character"},
      {"a\nb", "control character"},
      {std::string("a\0b", 3), "control character"},
      {"a\x7f", "control character"},
      {"a\xC2\x85", "control character"},  // U+0085, a C1 control
      {"a<b", "Windows forbids"},
      {"a>b", "Windows forbids"},
      {"C:", "Windows forbids"},
      {"say \"x\"", "Windows forbids"},
      {"a|b", "Windows forbids"},
      {"a?", "Windows forbids"},
      {"*", "Windows forbids"},
      {"KT 730 ", "ends with a blank"},
      {"KT 730.", "ends with a full stop"},
      {"\xE2\x82", "not valid UTF-8"},      // cut short
      {"a\xC0\xAF", "not valid UTF-8"},     // overlong "/"
      {"\xED\xA0\x80", "not valid UTF-8"},  // a surrogate
      {"\xFF", "not valid UTF-8"},
      {"Linea \xE4\xB8\xAD", "Windows-1252 cannot represent"},  // U+4E2D
      {"\xC4\x80", "Windows-1252 cannot represent"},            // U+0100
  };
  for (const RefusedName& c : cases) {
    const std::optional<std::string> why = scenario_name_refusal(c.name);
    // ASSERT ends the test on a missing reason, because the next line reads the optional's value.
    ASSERT_TRUE(why.has_value()) << "accepted: " << c.name;
    EXPECT_NE(why->find(c.reason), std::string::npos) << c.name << ": " << *why;
  }
}

TEST(ScenarioNames, AcceptsOrdinaryNamesAndWindows1252Letters) {
  // A leading blank passes though a trailing one does not. The euro sign lies outside Latin-1 but
  // has a Windows-1252 byte, so it passes too.
  for (const std::string name : {"KT 730", "Torvellanza_Marsega", "a.b", " lead", "Citt\xC3\xA0",
                                 "\xE2\x82\xAC"
                                 "uro",
                                 "R-12 (bis)", "x"}) {
    // The streamed text is evaluated only when the check fails, and then the optional holds a
    // reason.
    EXPECT_FALSE(scenario_name_refusal(name).has_value())
        << name << ": " << *scenario_name_refusal(name);
  }
}

TEST(ScenarioNames, TheFileNamesImplyTheScenarioNames) {
  EXPECT_EQ(line_name_from_file("dir/Torvellanza_Marsega_linea.txt"), "Torvellanza_Marsega");
  EXPECT_EQ(line_name_from_file("X_linea.txt"), "X");
  EXPECT_FALSE(line_name_from_file("_linea.txt").has_value());
  EXPECT_FALSE(line_name_from_file("linea.txt").has_value());
  EXPECT_FALSE(line_name_from_file("X_linea.TXT").has_value());
  // The final slash leaves an empty last component.
  EXPECT_FALSE(line_name_from_file("X_linea.txt/").has_value());

  EXPECT_EQ(train_name_from_file("d/Torvellanza_Marsega_KT 730-.txt", "Torvellanza_Marsega"),
            "KT 730");
  EXPECT_EQ(train_name_from_file("X_T-.txt", "X"), "T");
  // Only the given line name shows where the train name starts, so the train's own underscore
  // stays.
  EXPECT_EQ(train_name_from_file("X_Y_T-.txt", "X"), "Y_T");
  EXPECT_FALSE(train_name_from_file("X_-.txt", "X").has_value());
  EXPECT_FALSE(train_name_from_file("Y_T-.txt", "X").has_value());
  EXPECT_FALSE(train_name_from_file("X_T.txt", "X").has_value());
  // The folder fits both head and tail, but only "X_Q.txt" is compared, and it lacks "dir_".
  EXPECT_FALSE(train_name_from_file("dir_T-.txt/X_Q.txt", "dir").has_value());
}

}  // namespace
}  // namespace compila
