/*
 * Checks how a diagnostic is put into words: patterns are filled by number, and the field,
 * message, fix and place are composed as optional parts.
 */
#include "scenario/diagnostic.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

TEST(Diagnostic, AMessageIsItsPatternFilledWithItsValues) {
  // The number in the braces picks the value, so the second argument comes first here.
  EXPECT_EQ(say("{2} before {1}", "b", 7).text(), "7 before b");
  // Words already made are shown as they are, braces and all.
  EXPECT_EQ(Message::plain("a {1} in a caption").text(), "a {1} in a caption");
}

// One diagnostic gains its parts step by step; clearing the cell at the end shows that a position
// is printed without it.
TEST(Diagnostic, ComposesFieldMessageFixAndPlace) {
  Diagnostic d;
  d.field = "keyword";
  d.message = say("`{1}` matches no record", "stazone");
  EXPECT_EQ(diagnostic_text(d), "keyword: `stazone` matches no record");
  d.fix = "stazione";
  EXPECT_EQ(diagnostic_message(d), "`stazone` matches no record; did you mean `stazione`?");
  EXPECT_EQ(diagnostic_place(d), "");
  d.cell = 1079;
  EXPECT_EQ(diagnostic_place(d), " (cell 1079)");
  d.position = 53950;
  EXPECT_EQ(diagnostic_place(d), " (cell 1079, 53950 m)");
  d.cell.reset();
  EXPECT_EQ(diagnostic_place(d), " (53950 m)");
  EXPECT_EQ(severity_name(Severity::warning), "warning");
  EXPECT_EQ(severity_name(Severity::error), "error");
}

}  // namespace
}  // namespace compila
