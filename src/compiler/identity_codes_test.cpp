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

CompileState with_names(const std::string& treno, const std::string& linea) {
  CompileState t;
  t.tabella[entry_role::ripetizione].nome = treno;
  t.tabella[entry_role::linea].nome = linea;
  return t;
}

std::pair<int32_t, int32_t> codes(const std::string& treno, const std::string& linea) {
  const CompileState t = with_names(treno, linea);
  return {codice_gara_og(t), codice_gara_st(t)};
}

TEST(IdentityCodes, FixedTextIs26LowercaseLetters) {
  ASSERT_EQ(kFixedText.size(), 26u);
  EXPECT_TRUE(std::all_of(kFixedText.begin(), kFixedText.end(),
                          [](char c) { return c >= 'a' && c <= 'z'; }));
}

TEST(IdentityCodes, CodeTextIsTheLowerCaseTrainThenLineCutToTheCodeLength) {
  EXPECT_EQ(code_text(with_names("KT 730", "Torvellanza_Marsega")), "kt 730torvellanza_ma");
  // Short names are made up with the fixed text.
  EXPECT_EQ(code_text(with_names("A", "b")), "abzebvorqinmalufyskp");
  EXPECT_EQ(code_text(with_names("", "")), "zebvorqinmalufyskpwh");
}

TEST(IdentityCodes, PlainSumAndPositionWeightedSumOfTheCodeText) {
  // With empty names the text is the fixed text alone, "zebvorqinmalufyskpwh": its bytes
  // add up to 2203, and weighted by their places 1 to 20 to 23183 (worked out by hand).
  EXPECT_EQ(codes("", ""), std::make_pair(2203, 23183));
  EXPECT_EQ(codes("KT 730", "Torvellanza_Marsega"), std::make_pair(1912, 21245));
}

TEST(IdentityCodes, LastDigitOfTheTrainRaisesTheCodesBy1And6) {
  EXPECT_EQ(codes("KT 730", "Torvellanza_Marsega"), std::make_pair(1912, 21245));
  EXPECT_EQ(codes("KT 731", "Torvellanza_Marsega"), std::make_pair(1913, 21251));
}

TEST(IdentityCodes, LetterCaseDoesNotMatter) {
  EXPECT_EQ(codes("KT 730", "Torvellanza_Marsega"), codes("kt 730", "TORVELLANZA_MARSEGA"));
  EXPECT_EQ(codes("\xC9T\x8A", "x"), codes("\xE9t\x9A", "X"));
}

TEST(IdentityCodes, SwappingTwoCharactersChangesOnlyTheWeightedCode) {
  EXPECT_EQ(codes("KT 730", "Torvellanza_Marsega"), std::make_pair(1912, 21245));
  EXPECT_EQ(codes("KT 703", "Torvellanza_Marsega"), std::make_pair(1912, 21248));
}

TEST(IdentityCodes, CharactersBeyondTheCodeLengthDoNotCount) {
  EXPECT_EQ(codes("KT 730", "Torvellanza_Marsega"), codes("KT 730", "Torvellanza_Maxxxxx"));
}

TEST(IdentityCodes, CharacterCodesAreBytes0To255) {
  // 0xE9 counts 233, not a negative char value: 136 more than 'a' (97) in both codes.
  EXPECT_EQ(codes("a", ""), std::make_pair(2196, 23299));
  EXPECT_EQ(codes("\xE9", ""), std::make_pair(2332, 23435));
  // The largest code, 255 times 20, fits its 16-bit field.
  EXPECT_EQ(codes(std::string(30, '\xFF'), ""), std::make_pair(5100, 53550));
}

class Stamps : public ::testing::Test {
 protected:
  void SetUp() override {
    t = with_names("KT 730", "Torvellanza_Marsega");
    t.numero_celle = 200;
    t.percorso.assign(201, CellaPercorso{});
    t.route_created = true;
  }
  // Runs the stamps and returns the number they stopped with, "" when they did not stop.
  std::string stamp() {
    try {
      stamp_codes(t);
    } catch (const ErroreStop& e) {
      return e.number();
    }
    return "";
  }
  CompileState t;
};

TEST_F(Stamps, CleanFieldsGetTheMarkersAndCodes) {
  CellaPercorso& c1 = t.percorso[1];
  c1.tipo = cell_kind::montagna_filler;
  c1.valore_3 = 33;
  c1.pendenza = 104;
  EXPECT_EQ(stamp(), "");
  // The marker and the plain code go into cell 1; every other field is kept.
  CellaPercorso cell;
  cell.tipo = cell_kind::montagna_filler;
  cell.valore_1 = 11587;
  cell.valore_2 = 1912;
  cell.valore_3 = 33;
  cell.pendenza = 104;
  EXPECT_EQ(c1, cell);
  VoceTabella linea;
  linea.nome = "Torvellanza_Marsega";
  linea.numero_a = 20713;
  linea.orario = 21245;
  EXPECT_EQ(t.tabella[entry_role::linea], linea);
  EXPECT_EQ(t.percorso[0], CellaPercorso{});
  EXPECT_EQ(t.percorso[2], CellaPercorso{});
}

TEST_F(Stamps, TakenMarkerFieldStopsWith1250BeforeAnyStamp) {
  for (int test_case = 0; test_case < 3; ++test_case) {
    SCOPED_TRACE(test_case);
    SetUp();
    if (test_case == 0) t.percorso[1].valore_1 = 20;
    if (test_case == 1) t.tabella[entry_role::linea].numero_a = 1;
    if (test_case == 2) {
      t.percorso[1].valore_1 = 20;  // both values taken: the marker check comes first
      t.percorso[1].valore_2 = 20;
    }
    const int16_t v1 = t.percorso[1].valore_1;
    const int16_t a = t.tabella[entry_role::linea].numero_a;
    EXPECT_EQ(stamp(), "1250");
    EXPECT_EQ(t.percorso[1].valore_1, v1);
    EXPECT_EQ(t.tabella[entry_role::linea].numero_a, a);
    EXPECT_EQ(t.tabella[entry_role::linea].orario, 0);
  }
}

TEST_F(Stamps, TakenCodeFieldStopsWith1251AfterTheMarkers) {
  // A speed-limit board at 0 m with only vbs 1: first value 0, second value 20.
  t.percorso[1].tipo = cell_kind::indicatore_v_max;
  t.percorso[1].valore_2 = 20;
  EXPECT_EQ(stamp(), "1251");
  EXPECT_EQ(t.percorso[1].valore_1, 11587);
  EXPECT_EQ(t.tabella[entry_role::linea].numero_a, 20713);
  EXPECT_EQ(t.percorso[1].valore_2, 20);
  EXPECT_EQ(t.tabella[entry_role::linea].orario, 0);

  SetUp();
  t.tabella[entry_role::linea].orario = 5;
  EXPECT_EQ(stamp(), "1251");
  EXPECT_EQ(t.percorso[1].valore_2, 0);
}

TEST_F(Stamps, BoardAtZeroWithFirstValueStopsWith1250) {
  // vas 1: first value 20.
  t.percorso[1].tipo = cell_kind::indicatore_v_max;
  t.percorso[1].valore_1 = 20;
  EXPECT_EQ(stamp(), "1250");
}

TEST_F(Stamps, PointThatTheFinishingPassPutsInCell1StopsWith1250) {
  t.percorso[8].tipo = cell_kind::slowdown_start;
  t.percorso[8].valore_1 = 120;
  t.percorso[3].tipo = cell_kind::segnale;
  t.percorso[2].tipo = cell_kind::cartello;
  finish_route(t);
  ASSERT_EQ(t.percorso[1].tipo, cell_kind::abbattimento);
  EXPECT_EQ(stamp(), "1250");
}

TEST_F(Stamps, RouteWithoutCell1CannotBeStamped) {
  t.percorso.resize(1);
  EXPECT_THROW(stamp_codes(t), std::runtime_error);
  EXPECT_EQ(t.tabella[entry_role::linea].numero_a, 0);
}

}  // namespace
}  // namespace compila
