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

TEST(DiagnosticsFormat, ShowsTheSourceLineWithACaretUnderItsKeyword) {
  const std::string testo =
      "[generale]\r\nlunghezza percorso,    310000\n[curve]\r  curvax,  2000,  100\r\n";
  struct Caso {
    int riga;
    int colonna;
    std::string expected;
  };
  const std::vector<Caso> cases{
      {4, 3, "  curvax,  2000,  100\n  ^\n"},
      {2, 1, "lunghezza percorso,    310000\n^\n"},
      {3, 0, "[curve]\n"},  // a line without a known column: the line alone
      {5, 1, ""},           // past the last line
      {0, 1, ""},           // no line at all
  };
  for (const Caso& c : cases) {
    Diagnostica d{103, Sorgente::linea, c.riga, std::nullopt, std::nullopt, c.colonna};
    EXPECT_EQ(contesto_diagnostica(d, testo), c.expected) << "line " << c.riga;
  }
}

}  // namespace
}  // namespace compila
