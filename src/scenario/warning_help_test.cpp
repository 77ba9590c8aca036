/*
 * Checks that the help table matches the numbering of WarningKind, that names lead back to their
 * kinds, and that each text has an Italian translation.
 */
#include "scenario/warning_help.h"

#include <gtest/gtest.h>

#include "base/translation_table.h"

namespace compila {
namespace {

TEST(WarningHelp, EveryKindIsToldInItsOrderAndFoundByItsName) {
  ASSERT_EQ(warning_help().size(), static_cast<size_t>(WarningKind::same_file) + 1);
  for (size_t k = 0; k < warning_help().size(); ++k) {
    const WarningHelp& h = warning_help()[k];
    EXPECT_EQ(static_cast<size_t>(h.kind), k);
    EXPECT_EQ(warning_kind_named(warning_kind_name(h.kind)), h.kind);
    EXPECT_FALSE(italian_translation(h.meaning).empty()) << h.meaning;
    EXPECT_FALSE(italian_translation(h.mend).empty()) << h.mend;
  }
  // Printed names use hyphens, so the enumerator's own spelling must be refused.
  EXPECT_EQ(warning_kind_named("value_count"), std::nullopt);
}

}  // namespace
}  // namespace compila
