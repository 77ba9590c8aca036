/*
 * Checks the text of progressives and the way from an unordered table through the sorted
 * references to a progressive.
 */
#include "inspect/kilometre_references.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

// At -50 the kilometres are 0, so the sign has to come from the whole number and not from its
// kilometre part.
TEST(KilometreReferences, ProgressivesReadAsOnThePosts) {
  const std::vector<std::pair<int64_t, std::string>> cases{
      {117800, "117+800"}, {91000, "91+000"}, {50, "0+050"},
      {0, "0+000"},        {-50, "-0+050"},   {-236001, "-236+001"},
  };
  for (const auto& [metres, text] : cases) EXPECT_EQ(progressive_text(metres), text) << metres;
}

TEST(KilometreReferences, TheTableGivesThemInForceOrderAndCellsTheirMetre) {
  std::array<VoceTabella, kTableEntries> tabella{};
  // As a decoded table may hold them: not ordered by start.
  tabella[entry_role::progressiva_tre].inizio = 0;
  tabella[entry_role::progressiva_tre].fine = 91000;
  tabella[entry_role::progressiva_due].inizio = 236000;
  tabella[entry_role::progressiva_due].fine = -236000;
  tabella[entry_role::progressiva_uno].inizio = 75000;
  tabella[entry_role::progressiva_uno].fine = -75000;
  const std::vector<KmReference> r = km_references(tabella);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].inizio, 236000);
  EXPECT_EQ(r[1].inizio, 75000);
  EXPECT_EQ(r[2].inizio, 0);
  // Cell 537 lies at 50 * 536 = 26800 m, where just the start at 0 is reached: 26800 + 91000 =
  // 117800.
  EXPECT_EQ(kilometric_progressive(r, cell_position(537)), 117800);
  // Cell 1501 lies at 75000 m, exactly on a start, which already counts: 75000 - 75000 = 0.
  EXPECT_EQ(kilometric_progressive(r, cell_position(1501)), 0);
  EXPECT_EQ(cell_position(0), -50);
  EXPECT_EQ(cell_position(1), 0);
}

}  // namespace
}  // namespace compila
