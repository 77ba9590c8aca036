// The values that every stamped file carries and the simulator checks, as literals: a change
// to any of them makes every scenario compiled before unreadable, so each must fail here.
#include <gtest/gtest.h>

#include <string>

#include "compiler/identity_codes.h"

namespace compila {
namespace {

TEST(IdentityPins, MarkersFixedTextAndCodeLength) {
  EXPECT_EQ(kTableMark, 20713);
  EXPECT_EQ(kCellMark, 11587);
  EXPECT_EQ(kFixedText, "zebvorqinmalufyskpwhcdtgjx");
  EXPECT_EQ(kCodeLength, 20);
}

RouteTables with_names(const std::string& treno, const std::string& linea) {
  RouteTables t;
  t.percorso.assign(3, CellaPercorso{});
  t.tabella[entry_role::ripetizione].nome = treno;
  t.tabella[entry_role::linea].nome = linea;
  return t;
}

TEST(IdentityPins, StampedValuesOfTheBuiltInNamesAndOfShortOnes) {
  struct Case {
    std::string treno;
    std::string linea;
    std::string text;
    int16_t og;
    int32_t st;
  };
  // The built-in names fill the 20 characters alone; shorter ones take the fixed text.
  const Case cases[] = {
      {"KT 730", "Torvellanza_Marsega", "kt 730torvellanza_ma", 1912, 21245},
      {"", "", "zebvorqinmalufyskpwh", 2203, 23183},
      {"A", "b", "abzebvorqinmalufyskp", 2175, 23095},
  };
  for (const Case& c : cases) {
    RouteTables t = with_names(c.treno, c.linea);
    EXPECT_EQ(code_text(t), c.text);
    stamp_codes(t);
    EXPECT_EQ(t.tabella[entry_role::linea].numero_a, 20713) << c.text;
    EXPECT_EQ(t.percorso[1].valore_1, 11587) << c.text;
    EXPECT_EQ(t.percorso[1].valore_2, c.og) << c.text;
    EXPECT_EQ(t.tabella[entry_role::linea].orario, c.st) << c.text;
  }
}

}  // namespace
}  // namespace compila
