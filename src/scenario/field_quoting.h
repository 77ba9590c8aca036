// How the strict reading quotes a field of the text in a message: between backticks, cut to
// the length of an echoed token, with a tab and every control byte written out so that the
// message shows what the field holds.
#pragma once

#include <string>
#include <string_view>

namespace compila {

// `raw` with a tab as "\t" and any other control byte as "\xHH"; every other byte unchanged.
std::string escaped_field(std::string_view raw);

// "`...`": the escaped field, cut as an echoed token is.
std::string quoted_field(std::string_view raw);

}  // namespace compila
