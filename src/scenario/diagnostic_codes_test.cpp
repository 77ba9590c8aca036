// The table of diagnostic codes: one entry per kind in the kind's place, names unique and
// found by name, and every record kind's codes drawn from the table.
#include "scenario/diagnostic_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace compila {
namespace {

TEST(DiagnosticCodes, OneEntryPerKindInItsPlace) {
  std::set<std::string_view> names;
  for (size_t i = 0; i < diagnostic_codes().size(); ++i) {
    const DiagnosticCode& code = diagnostic_codes()[i];
    EXPECT_EQ(static_cast<size_t>(code.kind), i) << code.name;
    EXPECT_TRUE(names.insert(code.name).second) << code.name;
    EXPECT_EQ(find_diagnostic_code(code.name), &code);
    EXPECT_NE(std::string(code.summary), "");
    EXPECT_NE(std::string(code.page), "");
  }
  EXPECT_EQ(find_diagnostic_code("value_count"), nullptr);
  EXPECT_EQ(diagnostic_code(WarningKind::rounded_value).severity, Severity::warning);
  EXPECT_EQ(severity_name(Severity::warning), "warning");
}

TEST(DiagnosticCodes, EachRecordListsTheMistakesItsRulesAllow) {
  using enum WarningKind;
  const auto codes = [](std::string_view keyword) {
    return codes_of_record(*find_record_kind(keyword));
  };
  EXPECT_EQ(codes("rallentamento"), (std::vector<WarningKind>{beyond_route_end, slowdown_length}));
  EXPECT_EQ(codes("sfondo uno"),
            (std::vector<WarningKind>{misplaced_record, letter_case, repeated_record}));
  EXPECT_EQ(codes("velocita"), (std::vector<WarningKind>{order, beyond_route_end, narrowed_value,
                                                         rounded_value, unusual_value}));
}

}  // namespace
}  // namespace compila
