#include "compiler/diagnostics_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

TEST(DiagnosticsFormat, NamesFileLineStatusAndPlace) {
  struct Caso {
    Diagnostica d;
    std::string expected;
  };
  const std::vector<Caso> cases{
      {{6, Sorgente::linea, 42, 68500, std::nullopt},
       "L.txt:42: error: a sign caption's cell is already taken [6] (68500 m)"},
      {{12, Sorgente::rifinitura, 0, 53950, 1079},
       "L.txt: error: no free cell for a point before a slowdown start [12] (cell 1079, 53950 m)"},
      {{1250, Sorgente::timbri, 0, std::nullopt, 1},
       "L.txt: error: a reserved marker field is already taken [1250] (cell 1)"},
      {{102, Sorgente::linea, 3, std::nullopt, std::nullopt},
       "L.txt:3: error: the line source text has no \"[generale]\" section [102]"},
      {{999, Sorgente::nessuna, 0, std::nullopt, std::nullopt}, "L.txt: error: status 999 [999]"},
  };
  for (const Caso& c : cases) EXPECT_EQ(riga_diagnostica(c.d, "L.txt"), c.expected);
}

}  // namespace
}  // namespace compila
