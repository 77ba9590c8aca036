// The record keyword an author most likely meant by a keyword field that matches none.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "scenario/record_kinds.h"

namespace compila {

// Edits (a byte inserted, removed, replaced, or two neighbours swapped) that turn `a` into
// `b`, letter case ignored.
size_t edit_distance(std::string_view a, std::string_view b);

// The keyword of `text` nearest to `field`, when it is near enough to be a slip of the
// fingers: at most 2 edits, or a third of the keyword's length.
std::optional<std::string_view> nearest_keyword(std::string_view field, SourceText text);

}  // namespace compila
