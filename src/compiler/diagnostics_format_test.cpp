#include "compiler/diagnostics_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

// Built by a function: GCC 12 warns falsely about brace-initialised tables of these.
Diagnostica diagnostica(int32_t codice, Sorgente sorgente, int riga,
                        std::optional<int32_t> posizione, std::optional<int32_t> cella) {
  Diagnostica d;
  d.codice = codice;
  d.sorgente = sorgente;
  d.riga = riga;
  d.posizione = posizione;
  d.cella = cella;
  return d;
}

TEST(DiagnosticsFormat, NamesFileLineStatusAndPlace) {
  struct Caso {
    Diagnostica d;
    std::string expected;
  };
  const std::vector<Caso> cases{
      {diagnostica(6, Sorgente::linea, 42, 68500, std::nullopt),
       "L.txt:42: error: a sign caption's cell is already taken [6] (68500 m)"},
      {diagnostica(12, Sorgente::rifinitura, 0, 53950, 1079),
       "L.txt: error: no free cell for a point before a slowdown start [12] (cell 1079, 53950 m)"},
      {diagnostica(1250, Sorgente::timbri, 0, std::nullopt, 1),
       "L.txt: error: a reserved marker field is already taken [1250] (cell 1)"},
      {diagnostica(102, Sorgente::linea, 3, std::nullopt, std::nullopt),
       "L.txt:3: error: the line source text has no \"[generale]\" field before its end [102]"},
      {diagnostica(999, Sorgente::nessuna, 0, std::nullopt, std::nullopt),
       "L.txt: error: status 999 [999]"},
  };
  for (const Caso& c : cases) EXPECT_EQ(riga_diagnostica(c.d, "L.txt"), c.expected);
  Diagnostica d = diagnostica(8, Sorgente::treno, 4, 1025, std::nullopt);
  d.colonna = 12;
  d.dettaglio = "station value 1, position: 1025 is not a multiple of 50";
  EXPECT_EQ(riga_diagnostica(d, "T.txt"),
            "T.txt:4:12: error: station value 1, position: 1025 is not a multiple of 50 [8] "
            "(1025 m)");
}

// Control bytes and bytes above 0x7F are shown escaped; the caret keeps to its column.
TEST(DiagnosticsFormat, EscapesControlAndHighBytesInTheEchoedLine) {
  Diagnostica d = diagnostica(9, Sorgente::treno, 1, std::nullopt, std::nullopt);
  d.colonna = 24;  // the 750
  const std::string testo = "stazione,\t300, CITT\xC3\x80, 750\r\n";
  EXPECT_EQ(contesto_diagnostica(d, testo),
            "stazione,\\x09300, CITT\\xC3\\x80, 750\n"
            "                                ^\n");
}

TEST(DiagnosticsFormat, AKnownReasonReplacesTheGeneralDescription) {
  Diagnostica d = diagnostica(25, Sorgente::treno, 7, std::nullopt, std::nullopt);
  d.dettaglio = "the number 300 does not fit an 8-bit field (0 to 255)";
  EXPECT_EQ(riga_diagnostica(d, "T.txt"),
            "T.txt:7: error: the number 300 does not fit an 8-bit field (0 to 255) [25]");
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
  const std::string lunga = "pendenza, " + std::string(1000, '5') + "\r\n";
  Diagnostica d = diagnostica(25, Sorgente::linea, 1, std::nullopt, std::nullopt);
  d.colonna = 1;
  EXPECT_EQ(contesto_diagnostica(d, lunga), "pendenza, " + std::string(150, '5') + "...\n^\n");
  for (const Caso& c : cases) {
    Diagnostica d = diagnostica(103, Sorgente::linea, c.riga, std::nullopt, std::nullopt);
    d.colonna = c.colonna;
    EXPECT_EQ(contesto_diagnostica(d, testo), c.expected) << "line " << c.riga;
  }
}

}  // namespace
}  // namespace compila
