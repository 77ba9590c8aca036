#include "base/translation_table.h"

#include <algorithm>
#include <array>
#include <vector>

namespace compila {

namespace {

constexpr Translation kItalian[] = {
#include "generated/it_po.inc"
};

}  // namespace

std::span<const Translation> italian_translations() {
  return kItalian;
}

std::string_view italian_translation(std::string_view english) {
  // Sorted once, so that a long list of warnings does not search the table for each.
  static const std::vector<Translation> sorted = [] {
    std::vector<Translation> entries(std::begin(kItalian), std::end(kItalian));
    std::sort(entries.begin(), entries.end(),
              [](const Translation& a, const Translation& b) { return a.english < b.english; });
    return entries;
  }();
  const auto it =
      std::lower_bound(sorted.begin(), sorted.end(), english,
                       [](const Translation& t, std::string_view key) { return t.english < key; });
  return it != sorted.end() && it->english == english ? it->translated : std::string_view();
}

}  // namespace compila
