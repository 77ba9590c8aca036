/*
 * Checks the explanation pages and the Markdown reference by comparing them, often word for word,
 * with expected text, so a change of wording or column width in the tables behind them shows up
 * here. The language is shared state: the tests assume English at the start, and those that switch
 * to Italian restore it through a guard object. The reference is compared with files in the source
 * tree, the rest with literals in the tests.
 */
#include "compiler/format_reference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/messages.h"

namespace compila {
namespace {

// Restores English in its destructor, so a test that leaves early cannot pass Italian on to the
// next one.
struct BackToEnglish {
  ~BackToEnglish() { set_language(Language::english); }
};

// Binary mode keeps line ends as stored, so the comparison is byte for byte. A file that cannot be
// opened reads as an empty string and fails the comparison.
std::string committed(const char* name) {
  std::ifstream in(std::string(COMPILA_SOURCE_DIR) + "/docs/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FormatReference, TheCommittedReferencesAreTheGeneratedOnes) {
  BackToEnglish back;
  EXPECT_EQ(committed("format.md"), format_reference())
      << "regenerate with scripts/format-reference";
  set_language(Language::italian);
  const std::string italian = format_reference();
  EXPECT_EQ(committed("format.it.md"), italian) << "regenerate with scripts/format-reference";
  // Equality alone would also pass if both sides were English; the translated title proves that
  // the switch took effect.
  EXPECT_TRUE(italian.starts_with("# I testi sorgente\n")) << italian.substr(0, 80);
}

TEST(FormatReference, ExplainsAStatus) {
  EXPECT_EQ(explain("9"),
            "status 9: a station length is not a multiple of 100\n\n"
            "How to mend it: Give the station a length that is a multiple of 100.\n");
  // A topic that is wholly a number is looked up only as a status, so one without mending advice
  // gives nothing.
  EXPECT_EQ(explain("14"), std::nullopt);
  EXPECT_EQ(explain("[9]"), explain("9"));
  EXPECT_EQ(explain("[value-count]"), explain("value-count"));
}

TEST(FormatReference, ExplainsARecordByAnyKeywordTheReaderTakes) {
  const std::string speed =
      "velocita: speed limit (train text, 2 values)\n"
      "The speed limit from the position onward.\n"
      "Records stand in ascending position order, the first at 0 m.\n"
      "\n"
      "  #   value                     unit       width      range\n"
      "  1   position                  m          32-bit     0 to 1000000\n"
      "  2   speed                     km/h       32-bit     0 to 1277\n"
      "\n"
      "Errors: `unknown-keyword`, `other-text`, `value-count`, `number-format`, `order`, "
      "`beyond-route-end`, `narrowed-value`. Warnings: `empty-value`, `rounded-value`, "
      "`unusual-value`.\n"
      "\n"
      "Example:\n"
      "  velocita,   17200,   145\n"
      "\n"
      "`explain velocita.N` tells what value N means and where it goes.\n";
  EXPECT_EQ(explain("velocita"), speed);
  EXPECT_EQ(explain("VELOCITA"), speed);
  // Another spelling leads to the same record, and the page is headed by its main keyword.
  EXPECT_EQ(explain("curvad2")->substr(0, 9), "curvas4: ");
  EXPECT_EQ(explain("nulla"), std::nullopt);
}

TEST(FormatReference, ExplainsAValueByItsNumberOrItsName) {
  BackToEnglish back;
  // There is no unit row because this value's unit is empty.
  const std::string flag =
      "stazione.6: station value 6, extension flag (train text)\n"
      "The extension flag: not 0 lengthens the station area by 50 m beyond its end (kinds other "
      "than 5 to 8); it is set to 0 for kinds 5 to 8 and for the first station.\n"
      "\n"
      "  width      8-bit\n"
      "  range      0 to 255\n"
      "  stored in  `opzione_d` of the entry.\n"
      "\n"
      "Example:\n"
      "  stazione,     300,  2,  800,  0, 0, 0,  1,1,0,  4,1,1,    1,  13,41, 0, TORVELLANZA\n";
  EXPECT_EQ(explain("stazione.6"), flag);
  EXPECT_EQ(explain("stazione.extension_flag"), flag);
  EXPECT_EQ(explain("Stazione.Estensione"), flag);
  // One past the last of the 17 values: the record is found, but no value matches.
  EXPECT_EQ(explain("stazione.18"), std::nullopt);
  EXPECT_TRUE(explain("segnale.sx")->starts_with("segnale.2: signal value 2, sx (train text)\n"));
  EXPECT_TRUE(explain("rallentamento.f_tt")->starts_with("rallentamento.4: slowdown value 4"));
  set_language(Language::italian);
  EXPECT_TRUE(explain("stazione.6")
                  ->starts_with("stazione.6: stazione valore 6, estensione (testo del "
                                "treno)\nL'indicatore di estensione"));
  EXPECT_EQ(explain("stazione.4")->find("What the simulator"), std::string::npos);
  EXPECT_NE(explain("stazione.4")->find("Che cosa ne faccia il simulatore"), std::string::npos);
}

TEST(FormatReference, SuggestsTheNearestTopic) {
  EXPECT_EQ(nearest_topic("stazone"), "stazione");
  EXPECT_EQ(nearest_topic("value-cont"), "value-count");
  // This needs a swap to count as one edit. At two it would only tie with `segnale.1`, which is
  // listed earlier and would be kept.
  EXPECT_EQ(nearest_topic("segnale.xs"), "segnale.sx");
  EXPECT_EQ(nearest_topic("qwertyuiop"), std::nullopt);
}

}  // namespace
}  // namespace compila
