// What `explain` prints and docs/format.md holds: the layout and meaning of every record kind of
// the two source texts and of each of its values, and, for every status and warning, what it
// means and how to mend it. Both are read off the
// record-kind table and the status tables, so they cannot drift from what the program does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace compila {

// The explanation, in the current language, of a status number ("22"), a warning kind
// ("value-count"), a record keyword ("stazione", "curvas4") or one value of a record, by its
// number or its name ("stazione.6", "segnale.sx", "stazione.extension_flag"); nothing when
// `topic` names none of them.
std::optional<std::string> explain(std::string_view topic);

// Every topic that explain() answers, statuses first.
std::vector<std::string> explain_topics();

// The topic nearest to `topic`, when it is near enough to be a slip of the fingers.
std::optional<std::string> nearest_topic(std::string_view topic);

// The reference of both texts for authors, in Markdown, in the current language
// (docs/format.md in English, docs/format.it.md in Italian).
std::string format_reference();

}  // namespace compila
