/*
 * Checks the shortening rule on literal cases, single names from a table and joined pairs one by
 * one. The expected strings fix the order in which words are shortened as well as the final text.
 */
#include "documents/abbreviation.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

struct NameCase {
  const char* name;
  size_t width;
  const char* fitted;
};

TEST(Abbreviation, ShortensTheLastWordsFirstThenCuts) {
  const NameCase cases[] = {
      {"PRELMASCO", 28, "PRELMASCO"},                                        // fits as it is
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01", 28, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01"},  // exactly the width
      {"LA TERVIA CENTRALE", 12, "LA TERVIA C."},
      {"SAN MARZIO DI SOPRA LUVENA", 20, "SAN MARZIO DI S. L."},  // "DI" is too short to shorten
      {"BORGO  SAN  MARZIO", 14, "BORGO  SAN  M."},               // the text's own blanks stay
      {"FONTANE DI BRUSCO", 8, "FONTANE"},                        // nothing left to shorten: cut
      {"VALMERSINOTERMEALTA", 10, "VALMERSINO"},                  // one word: cut
      {"A.B. C.D. SANT'ELIDIA", 12, "A.B. C.D. S."},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(fit_name(c.name, c.width), c.fitted) << c.name;
    // Holds for each row whatever its expected text, so a new row whose expected text is too long
    // for its width fails here.
    EXPECT_LE(fit_name(c.name, c.width).size(), c.width);
  }
}

TEST(Abbreviation, AStretchShortensTheLongerNameFirst) {
  EXPECT_EQ(fit_stretch("VESCA DORLINA", "TRAVOSENA", 28), "VESCA DORLINA - TRAVOSENA");
  EXPECT_EQ(fit_stretch("VALMERSINO TERME", "VENTRASCOLA", 28), "VALMERSINO T. - VENTRASCOLA");
  EXPECT_EQ(fit_stretch("PIEVE", "LA TERVIA CENTRALE NORD", 28), "PIEVE - LA TERVIA C. N.");
  // Joined, the names take 24 + 3 + 17 = 44 bytes. The first shrinks to 20, then 17; at 17 against
  // 17 the tie goes to the first, giving 14. The second then drops to 12, total 29, and since the
  // first has nothing left, "SAN" goes too: 14 + 3 + 11 = 28.
  EXPECT_EQ(fit_stretch("SANTA MARIA DEGLI ANGELI", "PORTO SAN GIORGIO", 28),
            "SANTA M. D. A. - PORTO S. G.");
  EXPECT_EQ(fit_stretch("TORVELLANZAMARSEGA", "PRELMASCOVENTRASCOLA", 28),
            "TORVELLANZAMARSEGA - PRELMAS");
}

}  // namespace
}  // namespace compila
