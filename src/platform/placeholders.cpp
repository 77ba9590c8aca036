/*
 * Expands numbered placeholders in message patterns and lists the numbers used; both scans share
 * one recogniser, so they agree on what a placeholder is.
 */
#include "platform/placeholders.h"

#include <algorithm>

namespace compila {

namespace {

// The number of the placeholder that starts at `i`, or 0 when none does.
int placeholder_at(std::string_view pattern, size_t i) {
  // The length test comes first, keeping both look-aheads inside the pattern.
  if (i + 2 >= pattern.size() || pattern[i] != '{' || pattern[i + 2] != '}') return 0;
  const char digit = pattern[i + 1];
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

}  // namespace

std::string fill_placeholders(std::string_view pattern, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const int n = placeholder_at(pattern, i);
    if (n > 0 && static_cast<size_t>(n) <= values.size()) {
      out += values[static_cast<size_t>(n - 1)];
      // With the loop's own step this passes all three characters; the inserted value is not
      // rescanned, so a "{2}" inside it stays.
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::vector<int> placeholder_numbers(std::string_view pattern) {
  std::vector<int> numbers;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (const int n = placeholder_at(pattern, i)) numbers.push_back(n);
  }
  // Sorted first because unique drops only adjacent repeats.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace compila
