/*
 * Turns warnings into diagnostics with severity, code and place, keeps them up to a limit, and
 * puts a finished list in reading order. Beyond the limit a diagnostic is only counted, an error
 * also in a count of its own. Ordering compares line and column but not the file, so a list should
 * hold the diagnostics of one text. Sorting comes before folding, so the byte fault that stays is
 * the first of its sort in the text.
 */
#include "scenario/strict_listing.h"

#include <algorithm>
#include <utility>

#include "base/messages.h"

namespace compila {

Diagnostic strict_diagnostic(WarningKind kind, SourceText text, int line, int column,
                             int end_column, std::string field, Message message) {
  Diagnostic d;
  d.severity = diagnostic_code(kind).severity;
  d.code = std::string(diagnostic_code(kind).name);
  d.where.file = text == SourceText::line ? DiagnosticFile::line_text : DiagnosticFile::train_text;
  d.where.line = line;
  d.where.column = column;
  d.where.end_column = end_column;
  d.field = std::move(field);
  d.message = std::move(message);
  return d;
}

Diagnostic* StrictListing::add(WarningKind kind, int line, int column, int end_column,
                               std::string field, Message message,
                               std::optional<Severity> severity) {
  const Severity s = severity.value_or(diagnostic_code(kind).severity);
  if (out_.size() >= kKeptPerText) {
    ++not_listed_;
    if (s == Severity::error) ++not_listed_errors_;
    // The caller has to expect null here: there is no stored diagnostic to add to.
    return nullptr;
  }
  out_.push_back(strict_diagnostic(kind, which_, line, column, end_column, std::move(field),
                                   std::move(message)));
  out_.back().severity = s;
  // Good only until the next add, as a growing vector may move its elements.
  return &out_.back();
}

Diagnostic* StrictListing::add(WarningKind kind, const Field& f, std::string field, Message message,
                               std::optional<Severity> severity) {
  // An empty field still gets one column: at column 10 it is marked from 10 to 11.
  return add(kind, f.line, f.column, std::max(f.end_column, f.column + 1), std::move(field),
             std::move(message), severity);
}

namespace {

bool is_byte_fault(const Diagnostic& d) {
  for (const WarningKind kind : {WarningKind::tab, WarningKind::control_byte, WarningKind::utf8,
                                 WarningKind::not_windows_1252}) {
    if (d.code == diagnostic_code(kind).name) return true;
  }
  return false;
}

void fold_byte_faults(std::vector<Diagnostic>& all) {
  std::vector<Diagnostic> kept;
  std::vector<size_t> others;
  for (Diagnostic& d : all) {
    const bool bytes = is_byte_fault(d);
    // The size of the kept list stands for "not found"; diagnostics that are no byte fault skip
    // the search and are kept singly.
    size_t first = kept.size();
    for (size_t i = 0; bytes && i < kept.size() && first == kept.size(); ++i) {
      // Severity must match as well, so an error is not hidden behind a warning of the same code.
      if (kept[i].code == d.code && kept[i].severity == d.severity) first = i;
    }
    if (first < kept.size()) {
      ++others[first];
      continue;
    }
    kept.push_back(std::move(d));
    others.push_back(0);
  }
  for (size_t i = 0; i < kept.size(); ++i) {
    // Three tabs of one severity leave the first, with " (2 more like it in this text)" after its
    // message.
    if (others[i] > 0) {
      kept[i].message =
          chained(std::move(kept[i].message), say(" ({1} more like it in this text)", others[i]));
    }
  }
  all = std::move(kept);
}

}  // namespace

void order_and_fold(std::vector<Diagnostic>& all) {
  // Stable, so diagnostics at the same place stay in the order in which they were added.
  std::stable_sort(all.begin(), all.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return a.where.line != b.where.line ? a.where.line < b.where.line
                                        : a.where.column < b.where.column;
  });
  fold_byte_faults(all);
}

}  // namespace compila
