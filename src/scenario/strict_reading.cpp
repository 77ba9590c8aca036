/*
 * Checks the bytes of each source text, then its records, and gathers both into one
 * `StrictReport`. `strict_reading` hands the same report to `read_text` for the line text and then
 * for the train text, so the warnings pile up in that order. The limit on listed diagnostics
 * applies to each text apart, while the counters of those not listed run over both.
 */
#include "scenario/strict_reading.h"

#include <utility>

#include "base/messages.h"
#include "scenario/byte_checks.h"

namespace compila {

namespace {

void read_text(SourceText which, std::string_view text, StrictReport& report) {
  std::vector<Diagnostic> bytes;
  std::vector<Diagnostic> records;
  // When `check_bytes` returns false no record is read, and only the byte diagnostics are told.
  if (check_bytes(text, which, bytes)) {
    StrictListing listing(which, records, report.not_listed, report.not_listed_errors);
    read_records(text, listing, report.summary, report.records);
  }
  std::vector<Diagnostic> all = std::move(bytes);
  // Bytes go in first, so at equal places they stay ahead of the records.
  all.insert(all.end(), records.begin(), records.end());
  order_and_fold(all);
  // Folding came first, so folded faults take no place among the 100. Of 600 record faults, the
  // listing counts 200 and this cut 300 more.
  if (all.size() > kWarningsListedPerText) {
    for (size_t i = kWarningsListedPerText; i < all.size(); ++i) {
      ++report.not_listed;
      if (all[i].severity == Severity::error) ++report.not_listed_errors;
    }
    all.resize(kWarningsListedPerText);
  }
  report.warnings.insert(report.warnings.end(), all.begin(), all.end());
}

}  // namespace

StrictReport strict_reading(std::string_view line_text, std::string_view train_text,
                            bool same_file) {
  StrictReport report;
  read_text(SourceText::line, line_text, report);
  if (same_file) {
    report.warnings.push_back(
        strict_diagnostic(WarningKind::same_file, SourceText::train, 0, 0, 0, "",
                          say("the line text is given as the train text too")));
  } else {
    read_text(SourceText::train, train_text, report);
  }
  return report;
}

size_t StrictReport::count(Severity severity) const {
  size_t n = severity == Severity::error ? not_listed_errors : 0;
  for (const Diagnostic& d : warnings) n += d.severity == severity ? 1 : 0;
  return n;
}

}  // namespace compila
