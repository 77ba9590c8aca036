/*
 * Pins the wording of value names and range messages, and the arithmetic by which a value shrinks
 * into its file field. Kinds are looked up by their canonical keyword, while the expected texts
 * hold the English names, so the cases rely on English being the current language. Limits and
 * statuses come from the real record-kind table, so a change there shows up here as a changed
 * message.
 */
#include "scenario/record_kinds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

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
  // One missing letter is enough to throw; the function returns a reference, so there is no null
  // to test for.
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
  // No status refuses this value, so the message gives what is stored: 300 - 256 = 44.
  EXPECT_EQ(out_of_range_message(adhesion, 300).text(),
            "300 does not fit the file (from 0 to 255): it is stored as 44");
  const ValueSpec& mark = record_kind("abbattimento").values[1];
  EXPECT_EQ(range_text(mark), "at most 32767");
  EXPECT_EQ(out_of_range_message(mark, 32768).text(),
            "32768 does not fit the file (at most 32767): it is stored as -32768");
}

// What the file holds for a value written into a field of each narrowing: the gradient and
// speed bytes as the compilers fill them, read back.
TEST(RecordKinds, StoredValueOfEveryNarrowing) {
  struct Case {
    Narrowing narrowing;
    int64_t value;
    int64_t stored;
  };
  // The offset or step is applied before the cut to 8 bits and undone on reading: gradient 156
  // becomes 256, is cut to 0 and reads as -100; speed 1278 rounds to 256 steps, is cut to 0 and
  // reads as 0.
  const std::vector<Case> cases{
      {Narrowing::none, 1234567, 1234567},   {Narrowing::low_byte, 300, 44},
      {Narrowing::low_byte, -1, 255},        {Narrowing::gradient, 6, 6},
      {Narrowing::gradient, 300, 44},        {Narrowing::gradient, 156, -100},
      {Narrowing::gradient, -101, 155},      {Narrowing::speed_steps, 12, 10},
      {Narrowing::speed_steps, 13, 15},      {Narrowing::speed_steps, 1277, 1275},
      {Narrowing::speed_steps, 1278, 0},     {Narrowing::speed_steps, -3, 1275},
      {Narrowing::signed_16, 32768, -32768}, {Narrowing::signed_16, 65535, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stored_value(c.narrowing, c.value), c.stored)
        << static_cast<int>(c.narrowing) << " " << c.value;
  }
}

}  // namespace
}  // namespace compila
