#include "scenario/diagnostic.h"

#include <gtest/gtest.h>

#include <vector>

namespace compila {
namespace {

TEST(Diagnostic, AMessageIsItsPatternFilledWithItsValues) {
  // The number in the braces picks the value, so the second argument comes first here.
  EXPECT_EQ(say("{2} before {1}", "b", 7).text(), "7 before b");
  // Words already made are shown as they are, braces and all.
  EXPECT_EQ(Message::plain("a {1} in a caption").text(), "a {1} in a caption");
}

// Restores English however a test ends, so that the others see the language they expect.
struct Italian {
  Italian() { set_language(Language::italian); }
  ~Italian() { set_language(Language::english); }
};

// A message keeps its pattern and its values, so that it is told in the language of the moment
// it is told, its pieces that are messages of their own too; the values that are words of a
// text or numbers stay as they are, even where they read as a message of the catalogue.
TEST(Diagnostic, AMessageIsToldInTheLanguageOfTheMomentPiecesAndAll) {
  struct Case {
    Message message;
    const char* english;
    const char* italian;
  };
  const std::vector<Case> cases{
      {say("{1} by {2} at {3}:{4}", say("a sign caption's cell is already taken"),
           say("the sign caption"), "X_linea.txt", 5),
       "a sign caption's cell is already taken by the sign caption at X_linea.txt:5",
       "la cella di una didascalia di cartello è già occupata: vi si trova la didascalia di "
       "cartello (X_linea.txt:5)"},
      {say("the number {1} does not fit {2}", "300", say("an 8-bit field (0 to 255)")),
       "the number 300 does not fit an 8-bit field (0 to 255)",
       "il numero 300 non entra in un campo a 8 bit (da 0 a 255)"},
      {say("{1} falls on cell {2}, a cell beyond its table", say("the station stop"), 7000),
       "the station stop falls on cell 7000, a cell beyond its table",
       "la fermata della stazione cade sulla cella 7000, oltre la fine della sua tabella"},
      {say("the text ends before {1}", "station stop"), "the text ends before station stop",
       "il testo finisce prima di station stop"},
      {Message::plain("station stop"), "station stop", "station stop"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.message.text(), c.english);
    const Italian italian;
    EXPECT_EQ(c.message.text(), c.italian);
  }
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
