// The translations of po/it.po, turned into a table when the program is built
// (cmake/po_table.cmake).
#pragma once

#include <span>
#include <string_view>

namespace compila {

struct Translation {
  std::string_view english;     // the msgid
  std::string_view translated;  // the msgstr; empty while no translator has given it
};

// Every entry of po/it.po but its header, in the file's order.
std::span<const Translation> italian_translations();

// The Italian words for `english`, or "" when po/it.po has none.
std::string_view italian_translation(std::string_view english);

}  // namespace compila
