/*
 * Holds the table of record meanings against the record-kind table, entry by entry, then checks
 * the labels and sentences drawn from it in each language. The second test changes the current
 * language halfway and relies on a guard object to put it back.
 */
#include "scenario/record_meanings.h"

#include <gtest/gtest.h>

#include "base/messages.h"

namespace compila {
namespace {

// Restores English at scope exit, however the test ends, so the tests run after it do not see
// Italian.
struct BackToEnglish {
  ~BackToEnglish() { set_language(Language::english); }
};

// Equal texts fail as well as empty ones, which catches a sentence copied over untranslated.
void expect_told(const Told& t, const std::string& where) {
  EXPECT_FALSE(t.en.empty()) << where;
  EXPECT_FALSE(t.it.empty()) << where;
  EXPECT_NE(t.en, t.it) << where;
}

TEST(RecordMeanings, EveryRecordAndEveryValueIsToldInBothLanguages) {
  ASSERT_EQ(record_meanings().size(), record_kinds().size());
  for (const RecordKind& kind : record_kinds()) {
    const std::string keyword(kind.keyword);
    const RecordMeaning* m = record_meaning(kind.keyword);
    ASSERT_NE(m, nullptr) << keyword;
    EXPECT_FALSE(m->name_it.empty()) << keyword;
    expect_told(m->meaning, keyword);
    // A mismatch must stop the test, since the loop below indexes both lists with one `i`.
    ASSERT_EQ(m->values.size(), kind.values.size()) << keyword;
    for (size_t i = 0; i < kind.values.size(); ++i) {
      const std::string where = keyword + "." + std::to_string(i + 1);
      EXPECT_FALSE(m->values[i].name_it.empty()) << where;
      expect_told(m->values[i].meaning, where);
      expect_told(m->values[i].encoding, where);
    }
  }
  EXPECT_EQ(record_meaning("stazone"), nullptr);
  EXPECT_EQ(value_meaning("stazione", 17), nullptr);
}

TEST(RecordMeanings, NamesAreTheTextsOwnWordsInItalian) {
  BackToEnglish back;
  const RecordKind& station = *find_record_kind("stazione");
  EXPECT_EQ(record_label(station), "station");
  EXPECT_EQ(value_label(station, 5), "extension flag");
  EXPECT_EQ(told(value_meaning("stazione", 3)->encoding), "`opzione_a` of the entry, unchanged.");
  set_language(Language::italian);
  EXPECT_EQ(record_label(station), "stazione");
  EXPECT_EQ(value_label(station, 5), "estensione");
  // The index counts from 0 and the name from 1, so index 3 gives "valore 4".
  EXPECT_EQ(value_label(station, 3), "valore 4");
  EXPECT_EQ(record_label(*find_record_kind("indicatori_vmax")), "indicatori_vmax");
  EXPECT_EQ(record_label(*find_record_kind("curvad2")), "curva");
  EXPECT_EQ(told(value_meaning("stazione", 3)->encoding), "`opzione_a` della voce, invariato.");
}

}  // namespace
}  // namespace compila
