/*
 * Finds the keyword closest to a mistyped one by counting single edits, with ASCII letter case
 * ignored. The keywords and spellings of the given text's records are measured in table order, and
 * nothing is returned when none is close enough.
 */
#include "scenario/keyword_suggestion.h"

#include <algorithm>
#include <vector>

namespace compila {

namespace {

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

size_t edit_distance(std::string_view a, std::string_view b) {
  // Three rows of the optimal-string-alignment table: the one before last, the last, this.
  std::vector<size_t> before(b.size() + 1);
  std::vector<size_t> last(b.size() + 1);
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
      // Two neighbouring letters swapped count as one edit: `stazoine` is 1 from `stazione`, not
      // 2.
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
          lower(a[i - 2]) == lower(b[j - 1])) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
    // Rotates the rows without copying; the oldest becomes `row`, to be overwritten from its first
    // entry on.
    before.swap(last);
    last.swap(row);
  }
  return last[b.size()];
}

std::optional<std::string_view> nearest_keyword(std::string_view field, SourceText text) {
  std::optional<std::string_view> best;
  size_t best_distance = 0;
  auto consider = [&](std::string_view keyword) {
    const size_t d = edit_distance(field, keyword);
    // Longer keywords tolerate more edits: 2 up to eight letters, 5 for the fifteen of
    // `indicatori_vmax`.
    if (d > std::max<size_t>(2, keyword.size() / 3)) return;
    // On a tie the earlier candidate stays.
    if (!best || d < best_distance) {
      best = keyword;
      best_distance = d;
    }
  };
  for (const RecordKind& kind : record_kinds()) {
    if (kind.text != text) continue;
    consider(kind.keyword);
    for (const std::string_view spelling : kind.spellings) consider(spelling);
  }
  return best;
}

}  // namespace compila
