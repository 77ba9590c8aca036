#include "scenario/record_kinds.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "scenario/diagnostic.h"
#include "scenario/record_meanings.h"

namespace compila {
namespace {

TEST(RecordKinds, NamesEveryValueOneWay) {
  EXPECT_EQ(field_name(record_kind("stazione"), 5), "station value 6, extension flag");
  // A value named only by its place is not named twice.
  EXPECT_EQ(field_name(record_kind("stazione"), 3), "station value 4");
  EXPECT_EQ(field_name(record_kind("ripetizione segnali 4 codici"), 0),
            "signal repetition value 1, from");
  EXPECT_EQ(field_name(record_kind("lunghezza percorso"), 0), "route length value 1, length");
  EXPECT_THROW(record_kind("stazone"), std::logic_error);
}

TEST(RecordKinds, SaysWhatTheCompilationDoesWithAValueOutsideItsRange) {
  const ValueSpec& gradient = record_kind("pendenza").values[1];
  EXPECT_TRUE(out_of_range(gradient, 156));
  EXPECT_FALSE(out_of_range(gradient, 155));
  EXPECT_EQ(out_of_range_message(gradient, 300).text(),
            "300 per mille is outside its range (from -100 to 155 per mille): the compilation "
            "refuses the record with status 25");
  const ValueSpec& adhesion = record_kind("aderenza").values[1];
  EXPECT_EQ(out_of_range_message(adhesion, 300).text(),
            "300 does not fit the file (from 0 to 255): it is stored as 44");
  const ValueSpec& mark = record_kind("abbattimento").values[1];
  EXPECT_EQ(range_text(mark), "at most 32767");
  EXPECT_EQ(out_of_range_message(mark, 32768).text(),
            "32768 does not fit the file (at most 32767): it is stored as -32768");
}

}  // namespace
}  // namespace compila
