/*
 * Ties the train text's meanings to the record-kind table: a fixed list of keywords in order, each
 * found in the table as a train record with as many values as its kind has there.
 */
#include "scenario/train_text_meanings.h"

#include <gtest/gtest.h>

#include "scenario/record_kinds.h"

#include <string>
#include <vector>

namespace compila {
namespace {

TEST(TrainTextMeanings, TellEveryTrainRecordInTheTableOrder) {
  std::vector<std::string> keywords;
  for (const RecordMeaning& m : train_text_meanings()) keywords.emplace_back(m.keyword);
  EXPECT_EQ(keywords,
            (std::vector<std::string>{"percentuale massa frenata", "numero vetture", "velocita",
                                      "aderenza", "orologio", "sabbia", "segnale", "rallentamento",
                                      "abbattimento", "stazione"}));
  for (const RecordMeaning& m : train_text_meanings()) {
    const RecordKind* kind = find_record_kind(m.keyword);
    // Asserted rather than expected because the next lines dereference `kind`: a keyword that the
    // table lacks ends the test here.
    ASSERT_NE(kind, nullptr) << m.keyword;
    EXPECT_EQ(kind->text, SourceText::train) << m.keyword;
    EXPECT_EQ(m.values.size(), kind->values.size()) << m.keyword;
  }
}

TEST(TrainTextMeanings, AValueOnlyCarriedIntoAFieldSaysSoAndWhere) {
  // The last entry is `stazione` by the order the test above pins. Indices count from 0 and the
  // names from 1, so `values[6]` is `valore 7`.
  const RecordMeaning& station = train_text_meanings().back();
  EXPECT_EQ(station.values[6].name_it, "valore 7");
  EXPECT_EQ(station.values[6].meaning.en,
            "What the simulator makes of it the format does not tell.");
  EXPECT_EQ(station.values[6].meaning.it,
            "Che cosa ne faccia il simulatore il formato non lo dice.");
  EXPECT_EQ(station.values[6].encoding.en, "`numero_a` of the entry, unchanged.");
  EXPECT_EQ(station.values[12].encoding.it, "`opzione_c` della voce, invariato.");
  EXPECT_EQ(station.values[16].name_it, "nome");
}

}  // namespace
}  // namespace compila
