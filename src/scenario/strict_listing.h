// The diagnostics that the strict reading lists for one text: each with its code, place and
// field, kept up to a bound and counted beyond it, so that a huge broken text costs no more
// than a few hundred; then put in text order, with the faults of one kind in the bytes folded
// into the first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "scenario/diagnostic.h"
#include "scenario/diagnostic_codes.h"
#include "scenario/field_reader.h"
#include "scenario/record_kinds.h"

namespace compila {

// A diagnostic of the strict reading about `text`: its code is the kind's name, its severity
// the code's.
Diagnostic strict_diagnostic(WarningKind kind, SourceText text, int line, int column,
                             int end_column, std::string field, Message message);

// At most this many warnings are listed per text; the rest are only counted.
inline constexpr size_t kWarningsListedPerText = 100;

// Kept while reading, before they are put in text order and cut to those listed.
inline constexpr size_t kKeptPerText = 4 * kWarningsListedPerText;

class StrictListing {
 public:
  StrictListing(SourceText which, std::vector<Diagnostic>& out, size_t& not_listed,
                size_t& not_listed_errors)
      : which_(which), out_(out), not_listed_(not_listed), not_listed_errors_(not_listed_errors) {}

  // The diagnostic added, or nothing when the text already gave as many as are kept; those
  // beyond are only counted. `severity` overrides the code's.
  Diagnostic* add(WarningKind kind, int line, int column, int end_column, std::string field,
                  Message message, std::optional<Severity> severity = std::nullopt);
  // At the place of `f`; an empty field is given one column.
  Diagnostic* add(WarningKind kind, const Field& f, std::string field, Message message,
                  std::optional<Severity> severity = std::nullopt);

  SourceText text() const { return which_; }
  // The diagnostics kept so far, in the order they were added.
  const std::vector<Diagnostic>& kept() const { return out_; }

 private:
  SourceText which_;
  std::vector<Diagnostic>& out_;
  size_t& not_listed_;
  size_t& not_listed_errors_;
};

// Puts the diagnostics of one text in text order (by line, then column; ties keep their
// order) and folds the faults of one kind in its bytes (a text saved in the wrong encoding,
// tabs for blanks), which are one fault of the author: the first is told, with the count of
// the others.
void order_and_fold(std::vector<Diagnostic>& all);

}  // namespace compila
