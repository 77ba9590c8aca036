// What `explain` prints and docs/format.md holds: the layout of every record kind of the two
// source texts and, for every status, what it means and how to mend it. Both are read off the
// record-kind table and the status tables, so they cannot drift from what the program does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace compila {

// The explanation of a status number ("22") or of a record keyword ("stazione", "curvas4"),
// as plain text; nothing when `topic` names neither.
std::optional<std::string> explain(std::string_view topic);

// The reference of both texts for authors, in Markdown (docs/format.md).
std::string format_reference();

}  // namespace compila
