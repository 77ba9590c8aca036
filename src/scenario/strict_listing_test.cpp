/*
 * Pins how diagnostics are kept, placed, ordered and folded, using hand-made lists instead of
 * source texts. Two tests give `StrictListing` a vector and two counters of their own; the listing
 * holds them by reference, so the effect of `add` is read straight off those variables. The third
 * builds a vector with `strict_diagnostic` and passes it to `order_and_fold`, which changes it in
 * place. `described` turns diagnostics into strings, so one comparison covers place, code,
 * severity, message and order.
 */
#include "scenario/strict_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

// Each diagnostic as "line:column-end [code] severity | message".
std::vector<std::string> described(const std::vector<Diagnostic>& all) {
  std::vector<std::string> out;
  for (const Diagnostic& d : all) {
    std::string s = std::to_string(d.where.line) + ":" + std::to_string(d.where.column) + "-" +
                    std::to_string(d.where.end_column) + " [" + d.code + "] ";
    s += d.severity == Severity::error ? "error" : "warning";
    s += " | " + d.message.text();
    out.push_back(s);
  }
  return out;
}

TEST(StrictListing, KeepsUpToItsBoundAndCountsTheRest) {
  std::vector<Diagnostic> out;
  size_t not_listed = 0;
  size_t not_listed_errors = 0;
  StrictListing listing(SourceText::train, out, not_listed, not_listed_errors);
  // 400 is `kKeptPerText`, four times the 100 warnings listed per text, so each of these calls
  // must still return a diagnostic.
  for (int i = 1; i <= 400; ++i) {
    ASSERT_NE(listing.add(WarningKind::order, i, 1, 2, "", Message::plain("kept")), nullptr);
  }
  // Beyond the bound: two errors by their codes' severity and one made a warning.
  EXPECT_EQ(listing.add(WarningKind::unknown_keyword, 401, 1, 2, "", Message::plain("a")), nullptr);
  // The override decides the counter: this code is an error by itself, but made a warning it
  // raises `not_listed` only.
  EXPECT_EQ(listing.add(WarningKind::unknown_keyword, 402, 1, 2, "", Message::plain("b"),
                        Severity::warning),
            nullptr);
  EXPECT_EQ(listing.add(WarningKind::tab, 403, 1, 2, "", Message::plain("c")), nullptr);
  EXPECT_EQ(out.size(), 400u);
  EXPECT_EQ(listing.kept().size(), 400u);
  EXPECT_EQ(not_listed, 3u);
  EXPECT_EQ(not_listed_errors, 2u);
}

TEST(StrictListing, PlacesADiagnosticAtItsFieldInItsText) {
  std::vector<Diagnostic> out;
  size_t not_listed = 0;
  size_t not_listed_errors = 0;
  StrictListing listing(SourceText::line, out, not_listed, not_listed_errors);
  // Columns 10 to 10 span nothing, so the end expected below is 11; the second field keeps its own
  // end, 21.
  const Field empty{"", 4, 10, 10, true};
  const Field number{"300", 5, 18, 21, false};
  Diagnostic* d = listing.add(WarningKind::empty_value, empty, "sand value 1, value",
                              Message::plain("the value is empty"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->where.file, DiagnosticFile::line_text);
  EXPECT_EQ(d->field, "sand value 1, value");
  listing.add(WarningKind::tab, number, "", Message::plain("a tab"), Severity::warning);
  EXPECT_EQ(described(out), (std::vector<std::string>{
                                "4:10-11 [empty-value] warning | the value is empty",
                                "5:18-21 [tab] warning | a tab",
                            }));
  // A diagnostic about a whole text has no place in it, hence line and columns 0.
  const Diagnostic whole = strict_diagnostic(WarningKind::same_file, SourceText::train, 0, 0, 0, "",
                                             Message::plain("twice"));
  EXPECT_EQ(whole.where.file, DiagnosticFile::train_text);
  EXPECT_EQ(whole.code, "same-file");
}

TEST(StrictListing, OrdersByPlaceAndFoldsFaultsOfTheBytes) {
  std::vector<Diagnostic> all = {
      strict_diagnostic(WarningKind::tab, SourceText::line, 7, 3, 4, "", Message::plain("tab b")),
      strict_diagnostic(WarningKind::unknown_keyword, SourceText::line, 2, 1, 5, "",
                        Message::plain("unknown")),
      strict_diagnostic(WarningKind::tab, SourceText::line, 2, 9, 10, "", Message::plain("tab a")),
      strict_diagnostic(WarningKind::unknown_keyword, SourceText::line, 9, 1, 5, "",
                        Message::plain("unknown again")),
      strict_diagnostic(WarningKind::tab, SourceText::line, 12, 1, 2, "", Message::plain("tab c")),
      strict_diagnostic(WarningKind::utf8, SourceText::line, 3, 1, 2, "", Message::plain("utf8")),
  };
  all[4].severity = Severity::warning;  // not folded into the errors of its code
  order_and_fold(all);
  // Six go in and five come out. Both unknown keywords stay, since that code is no fault of the
  // bytes.
  EXPECT_EQ(described(all), (std::vector<std::string>{
                                "2:1-5 [unknown-keyword] error | unknown",
                                "2:9-10 [tab] error | tab a (1 more like it in this text)",
                                "3:1-2 [utf8] error | utf8",
                                "9:1-5 [unknown-keyword] error | unknown again",
                                "12:1-2 [tab] warning | tab c",
                            }));
}

}  // namespace
}  // namespace compila
