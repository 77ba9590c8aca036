/*
 * Checks the table of line-record meanings against the table of record kinds, so that the two
 * cannot drift apart unnoticed. The first test compares the keywords and their order, then looks
 * each keyword up and compares the number of values. The second picks entries by index and
 * compares some of their texts, so it relies on the order that the first one fixes.
 */
#include "scenario/line_text_meanings.h"

#include <gtest/gtest.h>

#include "scenario/record_kinds.h"

#include <string>
#include <vector>

namespace compila {
namespace {

TEST(LineTextMeanings, TellEveryLineRecordInTheTableOrder) {
  std::vector<std::string> keywords;
  for (const RecordMeaning& m : line_text_meanings()) keywords.emplace_back(m.keyword);
  EXPECT_EQ(keywords,
            (std::vector<std::string>{
                "lunghezza percorso", "progressiva chilometrica tre",
                "progressiva chilometrica due", "progressiva chilometrica uno", "sfondo uno",
                "sfondo due", "sfondo tre", "ripetizione segnali 4 codici", "pendenza", "curvas4",
                "montagna", "indicatori_vmax", "cartello_indicatore"}));
  for (const RecordMeaning& m : line_text_meanings()) {
    const RecordKind* kind = find_record_kind(m.keyword);
    // This must end the test when no kind is found, because the next checks go through the
    // pointer.
    ASSERT_NE(kind, nullptr) << m.keyword;
    EXPECT_EQ(kind->text, SourceText::line) << m.keyword;
    EXPECT_EQ(m.values.size(), kind->values.size()) << m.keyword;
  }
}

TEST(LineTextMeanings, SayWhereAValueGoes) {
  const std::span<const RecordMeaning> all = line_text_meanings();
  // Index 8 is `pendenza` in the list above; a record added before it shifts the indexes used
  // here.
  const RecordMeaning& gradient = all[8];
  EXPECT_EQ(gradient.name_it, "pendenza");
  EXPECT_EQ(gradient.values[1].encoding.en,
            "The `pendenza` byte of every cell it holds over, as gradient + 100 (its low 8 bits).");
  const RecordMeaning& board = all[11];
  EXPECT_EQ(board.values[1].name_it, "vas");
  EXPECT_EQ(board.values[1].encoding.it,
            "`valore_1` della cella = vad / 5 + vas × 20, arrotondato.");
  EXPECT_EQ(all[4].values[0].encoding.en, "`inizio` of `tabella` entry 85.");
  EXPECT_EQ(all[5].values[0].encoding.en, "`posizione` of `tabella` entry 85.");
  EXPECT_EQ(all[6].values[0].encoding.en, "`fine` of `tabella` entry 85.");
}

}  // namespace
}  // namespace compila
