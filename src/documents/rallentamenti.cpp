#include "documents/rallentamenti.h"

#include <string_view>
#include <vector>

#include "documents/slowdown_order_layout.h"
#include "scenario/text_writer.h"

namespace compila {

// The slowdown order form (Modulo M. 3) with the scenario's two slowdowns, laid out by the one
// layout of the form that the documents of any scenario use.
BuiltInText slowdown_order_text() {
  const SlowdownOrderData builtin = {
      "TORVELLANZA MARSEGA",
      "730",
      {{"VESCA DORLINA - TRAVOSENA", "144.900", 50, 300},
       {"VALMERSINO T. - VENTRASCOLA", "155.500", 80, 500}},
  };
  const std::vector<std::string> lines = slowdown_order_lines(builtin);
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  BuiltInText t;
  fill_text(t, views);
  return t;
}

void dati_rallentamenti(FileSystem& fs, const FileNames& names) {
  write_built_in_text(fs, names.rallentamenti(), slowdown_order_text());
}

}  // namespace compila
