/*
 * Runs short lists of records through the order check and compares the full text of the warnings,
 * with their places and field names. The helper plays the caller's part: it keeps one mark for the
 * list, puts each record on its own line and updates the mark after each check. An empty expected
 * text means that the records raise no warning, which pins the limits of the rules.
 */
#include "scenario/record_order.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace compila {
namespace {

// Records of one kind, one a line from line 1, with their values; what is told, one line each
// as "line:column [field] message".
std::string told_for(std::string_view keyword,
                     const std::vector<std::vector<std::optional<int64_t>>>& records) {
  // The result is dereferenced unchecked, so a case must use a word that the table knows.
  const RecordKind& kind = *find_record_kind(keyword);
  std::vector<Diagnostic> out;
  size_t not_listed = 0;
  size_t not_listed_errors = 0;
  StrictListing listing(SourceText::line, out, not_listed, not_listed_errors);
  OrderMark mark;
  int line = 0;
  for (const std::vector<std::optional<int64_t>>& record : records) {
    ++line;
    // Slots beyond the record's own values stay empty; a case may give at most 17 values.
    std::array<std::optional<int64_t>, 17> values{};
    std::array<Field, 17> fields{};
    for (size_t i = 0; i < record.size(); ++i) {
      values[i] = record[i];
      // Value i gets column 10 * (i + 1), so "2:10" in an expected text is the first value of the
      // second record and "1:20" the second value of the first.
      fields[i] = Field{"", line, 10 * static_cast<int>(i + 1), 10 * static_cast<int>(i + 1) + 4,
                        i + 1 == record.size()};
    }
    check_order(kind, mark, values, fields, listing);
    // Set only after the check: set earlier, the first record would be compared with an empty mark
    // and miss the rule that it stands at 0 m.
    mark.seen = true;
    mark.line = line;
  }
  std::string told;
  for (const Diagnostic& d : out) {
    told += std::to_string(d.where.line) + ":" + std::to_string(d.where.column) + " [" + d.field +
            "] " + d.message.text() + "\n";
  }
  return told;
}

struct OrderCase {
  const char* keyword;
  std::vector<std::vector<std::optional<int64_t>>> records;
  const char* told;
};

TEST(RecordOrder, TellsWhatTheReaderMakesOfARecordOutOfOrder) {
  // The first curve ends at 2000 + 500 = 2500 m. A later one from 1000 m either ends at 1100 m and
  // is dropped, or reaches 3000 m and keeps its last 500 m; one that starts at exactly 2500 m is
  // in order.
  const std::vector<OrderCase> cases = {
      {"pendenza", {{1000, 6}, {3000, 2}, {4000, 0}}, ""},
      {"pendenza",
       {{3000, 6}, {2000, 0}},
       "2:10 [gradient value 1, position] this gradient at 2000 m does not come after the one on "
       "line 1 at 3000 m; gradient records must stand in ascending position order: the reader "
       "applies it from 3050 m on\n"},
      {"curvas4",
       {{2000, 500}, {2400, 100}},
       "2:10 [curve value 1, start] this curve starts at 2400 m, inside the curve on line 1 (2000 "
       "m to 2500 m); only its part after 2500 m is turned\n"},
      {"curvas4",
       {{2000, 500}, {1000, 100}},
       "2:10 [curve value 1, start] this curve at 1000 m does not come after the one on line 1 at "
       "2000 m; curve records must stand in ascending position order: the reader drops it\n"},
      {"curvas4",
       {{2000, 500}, {1000, 2000}},
       "2:10 [curve value 1, start] this curve at 1000 m does not come after the one on line 1 at "
       "2000 m; curve records must stand in ascending position order: only its part after 2500 m "
       "is turned\n"},
      {"curvas4", {{2000, 500}, {2500, 100}}, ""},
      {"velocita",
       {{500, 100}},
       "1:10 [speed limit value 1, position] the first speed limit record stands at 500 m; it "
       "must stand at 0 m, as nothing sets the value before it\n"},
      {"velocita", {{0, 100}, {500, 80}}, ""},
      {"montagna",
       {{3000, 2500, 11}},
       "1:20 [montagna span value 2, fine] the span ends at 2500 m, before it starts at 3000 m\n"},
      {"stazione",
       {{1000, 2, 800}, {500, 2, 800}},
       "2:10 [station value 1, position] this station at 500 m does not come after the one on "
       "line 1 at 1000 m; station records must stand in ascending position order\n"},
      // A position that does not fit its field is the compilation's to tell.
      {"pendenza", {{3000, 6}, {std::nullopt, 0}}, ""},
      // Signals may stand in any order.
      {"segnale", {{3000, 2}, {1000, 2}}, ""},
  };
  for (const OrderCase& c : cases) {
    EXPECT_EQ(told_for(c.keyword, c.records), c.told) << c.keyword;
  }
}

}  // namespace
}  // namespace compila
