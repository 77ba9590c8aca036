// For each kind of warning of the strict reading, what it means and how to mend the text
// that raised it: the page that `explain unknown-keyword` prints.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "scenario/strict_reading.h"

namespace compila {

struct WarningHelp {
  WarningKind kind;
  std::string_view meaning;  // English, the key of its Italian words (po/it.po)
  std::string_view mend;
};

// Every warning kind, in the order of WarningKind.
std::span<const WarningHelp> warning_help();

// The warning kind whose name ("value-count") is `name`; nothing for another word.
std::optional<WarningKind> warning_kind_named(std::string_view name);

}  // namespace compila
