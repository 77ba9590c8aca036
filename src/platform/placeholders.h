// Messages with values: "cannot read '{1}': {2}" with the values in the order of their numbers,
// so that a translation may put them in another order. It lives at the bottom of the layers
// because the file system's own messages are built from such patterns too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Marks a message to be translated where it is shown, not where it is written (a table's
// entry, a file error's pattern): the scan that lists the messages finds it as it finds tr().
#define N_(text) text

namespace compila {

// `pattern` with every "{N}" (N from 1 to 9) replaced by `values[N - 1]`; a number with no
// value, and every other brace, is kept as it is.
std::string fill_placeholders(std::string_view pattern, const std::vector<std::string>& values);

// The placeholder numbers that `pattern` holds, sorted, each once ("{2} {1} {2}" gives 1, 2).
std::vector<int> placeholder_numbers(std::string_view pattern);

}  // namespace compila
