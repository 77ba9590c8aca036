#include "driver/usage_errors.h"

#include <array>
#include <optional>
#include <vector>

#include "base/messages.h"

namespace compila {

namespace {

// The messages of CLI11's errors and validators that this command line can meet, as patterns
// with "{1}", "{2}"... where CLI11 puts a name or a value. The first that matches is taken.
constexpr std::array<std::string_view, 16> kPatterns{
    N_("The following argument was not expected: {1}"),
    N_("The following arguments were not expected: {1}"),
    N_("{1}: {2} required {3} missing"),
    N_("{1}: At Most {2} required but received {3}"),
    N_("{1}: At least {2} required but received {3}"),
    N_("{1}: too many inputs for a flag"),
    N_("{1}: Should be true/false or a number"),
    N_("{1}: {2} not in {3}"),
    N_("{1}: Value {2} not in range {3} to {4}"),
    N_("Expected exactly {1} arguments to {2}, got {3}"),
    N_("Expected at least {1} arguments to {2}, got {3}"),
    N_("The value {1} is not an allowed value for {2}"),
    N_("Could not convert: {1} = {2}"),
    N_("{1} requires {2}"),
    N_("{1} excludes {2}"),
    N_("{1} is required"),
};

// The parts of `message` that fill the placeholders of `pattern`, or nothing when it does not
// match. A placeholder takes the shortest text that lets the rest match, the last one all
// that is left.
std::optional<std::vector<std::string>> match(std::string_view pattern, std::string_view message) {
  std::vector<std::string> parts;
  size_t at = 0;
  size_t p = 0;
  while (p < pattern.size()) {
    const size_t open = pattern.find('{', p);
    const std::string_view literal = pattern.substr(p, open - p);
    if (message.substr(at, literal.size()) != literal) return std::nullopt;
    at += literal.size();
    if (open == std::string_view::npos) break;
    const size_t close = pattern.find('}', open);
    p = close + 1;
    const size_t next_open = pattern.find('{', p);
    const std::string_view next = pattern.substr(p, next_open - p);
    size_t end = message.size();
    if (!next.empty()) {
      end = next_open == std::string_view::npos ? message.rfind(next) : message.find(next, at);
      if (end == std::string_view::npos || end < at) return std::nullopt;
    }
    if (end == at) return std::nullopt;
    parts.emplace_back(message.substr(at, end - at));
    at = end;
  }
  if (at != message.size()) return std::nullopt;
  return parts;
}

}  // namespace

std::string usage_error_text(std::string_view message) {
  for (const std::string_view pattern : kPatterns) {
    if (const std::optional<std::vector<std::string>> parts = match(pattern, message)) {
      return fill_placeholders(tr(pattern), *parts);
    }
  }
  return std::string(message);
}

}  // namespace compila
