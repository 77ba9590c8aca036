// The slowdown order (Modulo M. 3) of any scenario, in the layout of the built-in one: the
// form's head naming the line and the train, a table of 26 rows with one filled row per
// slowdown, and the legend. More slowdowns than one table holds take further forms, one after
// the other, numbered on.
#pragma once

#include <string>
#include <vector>

#include "documents/document_data.h"

namespace compila {

inline constexpr size_t kSlowdownRowsPerForm = 26;
inline constexpr size_t kSlowdownStretchWidth = 28;

// Every line of the order, without line ends.
std::vector<std::string> slowdown_order_lines(const SlowdownOrderData& data);

}  // namespace compila
