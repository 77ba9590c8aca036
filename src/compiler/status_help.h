// For each compile status, what an author can do to mend the text that raised it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace compila {

struct StatusHelp {
  int32_t status;
  std::string_view mend;
};

// Every status the compilation, the finishing pass and the stamps record, in number order.
std::span<const StatusHelp> status_help();

// How to mend status `status`; "" for a number no part records.
std::string_view how_to_mend(int32_t status);

}  // namespace compila
