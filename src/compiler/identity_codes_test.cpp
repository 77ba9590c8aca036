#include "compiler/identity_codes.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "base/errore.h"
#include "compiler/finishing_pass.h"
#include "testing/route_records.h"

namespace compila {
namespace {

CompileState con_nomi(const std::string& treno, const std::string& linea) {
  CompileState t;
  t.tabella[voce::ripetizione].nome = treno;
  t.tabella[voce::linea].nome = linea;
  return t;
}

std::pair<int32_t, int32_t> codici(const std::string& treno, const std::string& linea) {
  const CompileState t = con_nomi(treno, linea);
  return {codice_gara_og(t), codice_gara_st(t)};
}

TEST(IdentityCodes, FixedTextIs26LowercaseLetters) {
  ASSERT_EQ(kTestoFisso.size(), 26u);
  EXPECT_TRUE(std::all_of(kTestoFisso.begin(), kTestoFisso.end(),
                          [](char c) { return c >= 'a' && c <= 'z'; }));
}

TEST(IdentityCodes, CodeTextIsTheLowerCaseTrainThenLineCutToTheCodeLength) {
  EXPECT_EQ(testo_codice(con_nomi("KT 730", "Torvellanza_Marsega")), "kt 730torvellanza_ma");
  // Short names are made up with the fixed text.
  EXPECT_EQ(testo_codice(con_nomi("A", "b")), "abzebvorqinmalufyskp");
  EXPECT_EQ(testo_codice(con_nomi("", "")), "zebvorqinmalufyskpwh");
}

TEST(IdentityCodes, PlainSumAndPositionWeightedSumOfTheCodeText) {
  // With empty names the text is the fixed text alone, "zebvorqinmalufyskpwh": its bytes
  // add up to 2203, and weighted by their places 1 to 20 to 23183 (worked out by hand).
  EXPECT_EQ(codici("", ""), std::make_pair(2203, 23183));
  EXPECT_EQ(codici("KT 730", "Torvellanza_Marsega"), std::make_pair(1912, 21245));
}

TEST(IdentityCodes, LastDigitOfTheTrainRaisesTheCodesBy1And6) {
  EXPECT_EQ(codici("KT 730", "Torvellanza_Marsega"), std::make_pair(1912, 21245));
  EXPECT_EQ(codici("KT 731", "Torvellanza_Marsega"), std::make_pair(1913, 21251));
}

TEST(IdentityCodes, LetterCaseDoesNotMatter) {
  EXPECT_EQ(codici("KT 730", "Torvellanza_Marsega"), codici("kt 730", "TORVELLANZA_MARSEGA"));
  EXPECT_EQ(codici("\xC9T\x8A", "x"), codici("\xE9t\x9A", "X"));
}

TEST(IdentityCodes, SwappingTwoCharactersChangesOnlyTheWeightedCode) {
  EXPECT_EQ(codici("KT 730", "Torvellanza_Marsega"), std::make_pair(1912, 21245));
  EXPECT_EQ(codici("KT 703", "Torvellanza_Marsega"), std::make_pair(1912, 21248));
}

TEST(IdentityCodes, CharactersBeyondTheCodeLengthDoNotCount) {
  EXPECT_EQ(codici("KT 730", "Torvellanza_Marsega"), codici("KT 730", "Torvellanza_Maxxxxx"));
}

TEST(IdentityCodes, CharacterCodesAreBytes0To255) {
  // 0xE9 counts 233, not a negative char value: 136 more than 'a' (97) in both codes.
  EXPECT_EQ(codici("a", ""), std::make_pair(2196, 23299));
  EXPECT_EQ(codici("\xE9", ""), std::make_pair(2332, 23435));
  // The largest code, 255 times 20, fits its 16-bit field.
  EXPECT_EQ(codici(std::string(30, '\xFF'), ""), std::make_pair(5100, 53550));
}

class Stamps : public ::testing::Test {
 protected:
  void SetUp() override {
    t = con_nomi("KT 730", "Torvellanza_Marsega");
    t.numero_celle = 200;
    t.percorso.assign(201, CellaPercorso{});
    t.percorso_creato = true;
  }
  // Runs the stamps and returns the number they stopped with, "" when they did not stop.
  std::string timbra() {
    try {
      timbra_codici(t);
    } catch (const ErroreStop& e) {
      return e.numero();
    }
    return "";
  }
  CompileState t;
};

TEST_F(Stamps, CleanFieldsGetTheMarkersAndCodes) {
  CellaPercorso& c1 = t.percorso[1];
  c1.tipo = tipo_cella::riempitivo_montagna;
  c1.valore_3 = 33;
  c1.pendenza = 104;
  EXPECT_EQ(timbra(), "");
  // The marker and the plain code go into cell 1; every other field is kept.
  CellaPercorso cella;
  cella.tipo = tipo_cella::riempitivo_montagna;
  cella.valore_1 = 11587;
  cella.valore_2 = 1912;
  cella.valore_3 = 33;
  cella.pendenza = 104;
  EXPECT_EQ(c1, cella);
  VoceTabella linea;
  linea.nome = "Torvellanza_Marsega";
  linea.numero_a = 20713;
  linea.orario = 21245;
  EXPECT_EQ(t.tabella[voce::linea], linea);
  EXPECT_EQ(t.percorso[0], CellaPercorso{});
  EXPECT_EQ(t.percorso[2], CellaPercorso{});
}

TEST_F(Stamps, TakenMarkerFieldStopsWith1250BeforeAnyStamp) {
  for (int caso = 0; caso < 3; ++caso) {
    SCOPED_TRACE(caso);
    SetUp();
    if (caso == 0) t.percorso[1].valore_1 = 20;
    if (caso == 1) t.tabella[voce::linea].numero_a = 1;
    if (caso == 2) {
      t.percorso[1].valore_1 = 20;  // both values taken: the marker check comes first
      t.percorso[1].valore_2 = 20;
    }
    const int16_t v1 = t.percorso[1].valore_1;
    const int16_t a = t.tabella[voce::linea].numero_a;
    EXPECT_EQ(timbra(), "1250");
    EXPECT_EQ(t.percorso[1].valore_1, v1);
    EXPECT_EQ(t.tabella[voce::linea].numero_a, a);
    EXPECT_EQ(t.tabella[voce::linea].orario, 0);
  }
}

TEST_F(Stamps, TakenCodeFieldStopsWith1251AfterTheMarkers) {
  // A speed-limit board at 0 m with only vbs 1: first value 0, second value 20.
  t.percorso[1].tipo = tipo_cella::indicatore_v_max;
  t.percorso[1].valore_2 = 20;
  EXPECT_EQ(timbra(), "1251");
  EXPECT_EQ(t.percorso[1].valore_1, 11587);
  EXPECT_EQ(t.tabella[voce::linea].numero_a, 20713);
  EXPECT_EQ(t.percorso[1].valore_2, 20);
  EXPECT_EQ(t.tabella[voce::linea].orario, 0);

  SetUp();
  t.tabella[voce::linea].orario = 5;
  EXPECT_EQ(timbra(), "1251");
  EXPECT_EQ(t.percorso[1].valore_2, 0);
}

TEST_F(Stamps, BoardAtZeroWithFirstValueStopsWith1250) {
  // vas 1: first value 20.
  t.percorso[1].tipo = tipo_cella::indicatore_v_max;
  t.percorso[1].valore_1 = 20;
  EXPECT_EQ(timbra(), "1250");
}

TEST_F(Stamps, PointThatTheFinishingPassPutsInCell1StopsWith1250) {
  t.percorso[8].tipo = tipo_cella::inizio_rallentamento;
  t.percorso[8].valore_1 = 120;
  t.percorso[3].tipo = tipo_cella::segnale;
  t.percorso[2].tipo = tipo_cella::cartello;
  rifinisci_percorso(t);
  ASSERT_EQ(t.percorso[1].tipo, tipo_cella::abbattimento);
  EXPECT_EQ(timbra(), "1250");
}

TEST_F(Stamps, RouteWithoutCell1CannotBeStamped) {
  t.percorso.resize(1);
  EXPECT_THROW(timbra_codici(t), std::runtime_error);
  EXPECT_EQ(t.tabella[voce::linea].numero_a, 0);
}

}  // namespace
}  // namespace compila
