// The values that every stamped file carries and the simulator checks, as literals: a change
// to any of them makes every scenario compiled before unreadable, so each must fail here.
#include <gtest/gtest.h>

#include <string>

#include "compiler/identity_codes.h"

namespace compila {
namespace {

TEST(IdentityPins, MarkersFixedTextAndCodeLength) {
  EXPECT_EQ(kMarcaTabella, 20713);
  EXPECT_EQ(kMarcaCella, 11587);
  EXPECT_EQ(kTestoFisso, "zebvorqinmalufyskpwhcdtgjx");
  EXPECT_EQ(kLunghezzaCodice, 20);
}

RouteTables con_nomi(const std::string& treno, const std::string& linea) {
  RouteTables t;
  t.percorso.assign(3, CellaPercorso{});
  t.tabella[voce::ripetizione].nome = treno;
  t.tabella[voce::linea].nome = linea;
  return t;
}

TEST(IdentityPins, StampedValuesOfTheBuiltInNamesAndOfShortOnes) {
  struct Caso {
    std::string treno;
    std::string linea;
    std::string testo;
    int16_t og;
    int32_t st;
  };
  // The built-in names fill the 20 characters alone; shorter ones take the fixed text.
  const Caso cases[] = {
      {"KT 730", "Torvellanza_Marsega", "kt 730torvellanza_ma", 1912, 21245},
      {"", "", "zebvorqinmalufyskpwh", 2203, 23183},
      {"A", "b", "abzebvorqinmalufyskp", 2175, 23095},
  };
  for (const Caso& c : cases) {
    RouteTables t = con_nomi(c.treno, c.linea);
    EXPECT_EQ(testo_codice(t), c.testo);
    timbra_codici(t);
    EXPECT_EQ(t.tabella[voce::linea].numero_a, 20713) << c.testo;
    EXPECT_EQ(t.percorso[1].valore_1, 11587) << c.testo;
    EXPECT_EQ(t.percorso[1].valore_2, c.og) << c.testo;
    EXPECT_EQ(t.tabella[voce::linea].orario, c.st) << c.testo;
  }
}

}  // namespace
}  // namespace compila
