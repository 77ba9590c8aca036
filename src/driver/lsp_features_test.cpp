/*
 * Checks hover, outline and completion on one small train text, without compiling it. Each test
 * wraps the text in a TextView with its own kilometre references and compares parts of the
 * returned JSON. The positions passed in count lines and characters from 0, as the editor does.
 */
#include "driver/lsp_features.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

// The station comes before the signal here but lies further along the route, so the outline test
// can tell route order from text order. The accented name passes through Windows-1252 and back.
const std::string kTreno =
    "[generale]\r\nvelocita,    0,   117\r\n"
    "stazione,  1000,  2,  800,  0,  0,  6,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  CITTÀ\r\n"
    "segnale,   600,   2, 2, 3,  1, 1,    2,  2,1,1, 210\r\n"
    "rallentamento,   3000,    50,  300, 0,  1,  50\r\n[fine]\r\n";

TEST(LspFeatures, HoverNamesTheFieldItsRangeAndWhatTheFileHolds) {
  const EditorText text = EditorText::from_utf8(kTreno);
  // Metre 0 of the route is km 91, so metre 600 must read as km 91+600.
  const std::vector<KmReference> references{{0, 91000}};
  const TextView view{text, SourceText::train, references};
  // The speed: 117 km/h is held in steps of 5, as 115.
  EXPECT_EQ(hover_at(view, {1, 19})["contents"]["value"],
            "**speed limit value 2, speed** (km/h)\n\nstored in steps of 5 km/h in one byte\n\n"
            "- 32-bit, from 0 to 1277 km/h\n- the reader takes 117; the file holds 115\n");
  // Character 36 of the station line is the digit 6, the sixth value behind the keyword.
  EXPECT_EQ(hover_at(view, {2, 36})["contents"]["value"],
            "**station value 6, extension flag**\n\nnot 0: the area ends 50 m later\n\n"
            "- 8-bit, from 0 to 255\n- the reader takes 6; the file holds 6\n");
  const std::string keyword = hover_at(view, {3, 2})["contents"]["value"];
  // The 62 characters end with the meaning, so the value list and example that follow are not
  // fixed by this test.
  EXPECT_EQ(keyword.substr(0, 62),
            "**signal** (`segnale`, train text)\n\na signal and its aspects\n\n");
  EXPECT_TRUE(hover_at(view, {0, 3}).is_null());  // a header is no field of a record
}

TEST(LspFeatures, TheOutlineListsStationsSignalsAndSlowdownsByPosition) {
  const EditorText text = EditorText::from_utf8(kTreno);
  const std::vector<KmReference> references{{0, 91000}};
  const nlohmann::json symbols = document_symbols({text, SourceText::train, references});
  // The speed limit is a record too, but has no place in the outline.
  ASSERT_EQ(symbols.size(), 3u);
  EXPECT_EQ(symbols[0]["name"], "segnale");
  EXPECT_EQ(symbols[0]["detail"], "600 m, route cell 13, km 91+600");
  EXPECT_EQ(symbols[1]["name"], "CITTÀ");
  EXPECT_EQ(symbols[2]["name"], "rallentamento 50 km/h");
  // `stazione` has eight characters, so the selection covers the keyword alone and not the whole
  // record.
  EXPECT_EQ(symbols[1]["selectionRange"]["end"]["character"], 8);
}

TEST(LspFeatures, CompletionOffersRecordsWhereAKeywordStandsOnly) {
  const EditorText text = EditorText::from_utf8(kTreno);
  const std::vector<KmReference> none;
  const TextView view{text, SourceText::train, none};
  const nlohmann::json items = completion_at(view, {1, 3})["items"];
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0]["label"], "percentuale massa frenata");
  EXPECT_EQ(items[0]["insertText"], "percentuale massa frenata, ${1:percentage}");
  // Character 12 lies behind the comma at character 8, where values stand and no keyword may be
  // offered.
  EXPECT_TRUE(completion_at(view, {1, 12})["items"].empty());
}

}  // namespace
}  // namespace compila
