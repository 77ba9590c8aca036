// Telling a text's kind and its separators from its records, before any field is read.
#include "scenario/text_refusals.h"

#include <gtest/gtest.h>

#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"
#include "testing/small_texts.h"

namespace compila {
namespace {

TEST(TextRefusals, TheBuiltInTextsAreOfTheirKind) {
  const std::string line = text_in_bytes(linea_text());
  const std::string train = text_in_bytes(treno_text());
  EXPECT_EQ(text_kind(line), SourceText::line);
  EXPECT_EQ(text_kind(train), SourceText::train);
  EXPECT_EQ(refused_text(line, SourceText::line), std::nullopt);
  EXPECT_EQ(refused_text(train, SourceText::train), std::nullopt);
  EXPECT_EQ(refused_text(line, SourceText::train)->why, TextRefusal::other_kind);
}

TEST(TextRefusals, ARecordOfTheOtherTextOrAPreambleDoesNotChangeTheKind) {
  // One station in a line text is a mistake of its own, told by the strict reading.
  const std::string station =
      "stazione,  1000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n";
  EXPECT_EQ(text_kind(text_in_bytes(linea_text()) + station), SourceText::line);
  // A small line text with one too: too few records to tell, so nothing is refused.
  EXPECT_EQ(text_kind(std::string(test::kLinea) + station), std::nullopt);
  EXPECT_EQ(refused_text(std::string(test::kLinea) + station, SourceText::line), std::nullopt);
  // Before `[generale]` anything may stand: a preamble of gradients tells nothing.
  const std::string train =
      "pendenza; 1; 2\r\npendenza; 3; 4\r\ncurvas4; 5; 6\r\n" + std::string(test::kTreno);
  EXPECT_EQ(text_kind(train), SourceText::train);
  EXPECT_EQ(refused_text(train, SourceText::train), std::nullopt);
  // A text of headers alone tells no kind.
  EXPECT_EQ(text_kind("[generale]\r\n[curve]\r\n[fine]\r\n"), std::nullopt);
}

TEST(TextRefusals, SeparatorsAreToldWhenMostRecordsUseThem) {
  const auto separator = [](const std::string& text) {
    const std::optional<RefusedText> r = refused_text(text, SourceText::line);
    return r && r->why == TextRefusal::separators ? r->separator : '\0';
  };
  EXPECT_EQ(separator("[generale]\r\nlunghezza percorso; 10000\r\n[curve]\r\ncurvad4; 2000; "
                      "500\r\n"),
            ';');
  EXPECT_EQ(separator("[generale]\r\nlunghezza percorso| 10000\r\n"), '|');
  // One line with a semicolon among comma-separated ones is the strict reading's to tell.
  EXPECT_EQ(separator("[generale]\r\nlunghezza percorso, 10000\r\n[curve]\r\ncurvad4; 2000; "
                      "500\r\npendenza, 0, 0\r\n"),
            '\0');
}

}  // namespace
}  // namespace compila
