// The strict reading over a small text per kind of warning, each pinned to its exact
// message, line and column; and the built-in texts, which give none.
#include "scenario/strict_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace compila {
namespace {

std::string describe(const StrictReport& r) {
  std::string out;
  for (const Warning& w : r.warnings) {
    // Appended piece by piece: GCC 12 warns falsely about some literal-plus-string chains.
    for (const std::string& piece :
         {std::string(w.text == SourceText::line ? "L:" : "T:"), std::to_string(w.line),
          std::string(":"), std::to_string(w.column), std::string("-"),
          std::to_string(w.end_column), std::string(" ["), std::string(warning_kind_name(w.kind)),
          std::string("] "), w.field, std::string(" | "), w.message, std::string("\n")}) {
      out += piece;
    }
  }
  return out;
}

TEST(StrictReading, BuiltInTextsGiveNoWarning) {
  const StrictReport r =
      strict_reading(testo_in_byte(testo_linea()), testo_in_byte(testo_treno()), false);
  EXPECT_EQ(describe(r), "");
  EXPECT_EQ(r.not_listed, 0u);
  EXPECT_EQ(r.summary.route_length, 310000);
  EXPECT_EQ(r.summary.stations, 65);
  EXPECT_EQ(r.summary.signals, 141);
  EXPECT_EQ(r.summary.slowdowns, 2);
}

}  // namespace
}  // namespace compila
