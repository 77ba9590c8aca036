#include "inspect/recover_curves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/route_tables.h"
#include "inspect/recover_text.h"
#include "testing/recover_support.h"

namespace compila {
namespace {

using Righe = std::vector<std::string>;

const char* const kTreno = "[generale]\r\nnumero vetture,    4\r\n[fine]\r\n";

// A 10 km line with the given curve records and nothing else.
std::string linea(const Righe& curve) {
  std::string t = "[generale]\r\nlunghezza percorso,    10000\r\n[curve]\r\n";
  for (const std::string& c : curve) t += c + "\r\n";
  return t + "[fine]\r\n";
}

struct Recuperate {
  Righe righe;
  std::string resoconto;
};

Recuperate recupera(const TracciatoLetto& g, int64_t celle = 340) {
  Resoconto r;
  LineaRecuperata l;
  const GeometriaConPassi letta = leggi_geometria_con_passi(test::byte_geometria(g));
  EXPECT_NE(letta.passi, nullptr);
  l.curve = recupera_curve(*letta.passi, 17000, celle, r);
  const Recuperate found{test::righe_sezione(testo_linea_recuperato(l, {}), "[curve]"),
                         test::righe(r.elenco())};
  // A walk of the stream finds the same.
  Resoconto walked;
  LineaRecuperata again;
  again.curve = recupera_curve(letta.geometria.points(), 17000, celle, walked);
  EXPECT_EQ(test::righe_sezione(testo_linea_recuperato(again, {}), "[curve]"), found.righe);
  EXPECT_EQ(test::righe(walked.elenco()), found.resoconto);
  return found;
}

TEST(RecoverCurves, EachRunOfEqualTurnsComesBackAndCompilesToTheSamePoints) {
  struct Caso {
    const char* nome;
    Righe testo;
    Righe recuperate;
  };
  const std::vector<Caso> casi = {
      {"one curve of each side",
       {"curvad4,  2000,  100", "curvas2,  3000,  400"},
       {"curvad4,  2000,  100", "curvas2,  3000,  400"}},
      // The second curve starts inside the first: it turns only after the first ends.
      {"a curve cut short by the one before",
       {"curvad4,  3000,  200", "curvas2,  3100,  400"},
       {"curvad4,  3000,  200", "curvas2,  3200,  300"}},
      {"a curve wholly inside the one before",
       {"curvas6,  3000,  400", "curvad1,  3100,  100"},
       {"curvas6,  3000,  400"}},
      // Two records that turn alike and touch are one run of steps: one record gives it.
      {"two touching curves of one class",
       {"curvad3,  1000,  200", "curvad3,  1200,  50"},
       {"curvad3,  1000,  250"}},
      {"every class on both sides",
       {"curvad1,  1000,  50", "curvas1,  1050,  50", "curvad2,  1100,  50", "curvas3,  1200,  50",
        "curvad5,  1300,  50", "curvas6,  1400,  50"},
       {"curvad1,  1000,  50", "curvas1,  1050,  50", "curvad2,  1100,  50", "curvas3,  1200,  50",
        "curvad5,  1300,  50", "curvas6,  1400,  50"}},
      {"a straight line", {}, {}},
  };
  for (const Caso& c : casi) {
    const test::TreFile prima = test::compila_testi(linea(c.testo), kTreno);
    ASSERT_EQ(prima.codice_errore, 0) << c.nome;
    const Recuperate r = recupera(leggi_tracciato(prima.geometria));
    EXPECT_EQ(r.resoconto, "") << c.nome;
    EXPECT_EQ(r.righe, c.recuperate) << c.nome;
    // Bit for bit: the recovered records give every double of the geometry again.
    const test::TreFile dopo = test::compila_testi(linea(r.righe), kTreno);
    EXPECT_TRUE(dopo.geometria == prima.geometria) << c.nome;
  }
}

TEST(RecoverCurves, AGeometryNotMadeOfTheClassesTurnsIsReportedAtItsPoint) {
  const test::TreFile file = test::compila_testi(linea({"curvad4,  2000,  100"}), kTreno);
  struct Caso {
    const char* nome;
    void (*danno)(TracciatoLetto&);
    const char* resoconto;
  };
  const std::vector<Caso> casi = {
      {"a seed that is not the integer start",
       [](TracciatoLetto& g) {
         g.y[1] = {TipoValore::intero, 2, 0.0};
       },
       "geo: point 1: the track does not start with the integer points (0, 0) and (0, 1)\n"},
      {"an integer where a double belongs",
       [](TracciatoLetto& g) {
         g.x[500] = {TipoValore::intero, 0, 0.0};
         g.y[500] = {TipoValore::intero, 0, 0.0};
       },
       "geo: point 500: the point is not a pair of doubles\n"},
      {"a turn no class makes", [](TracciatoLetto& g) { g.x[2050].reale *= 1.5; },
       "geo: point 2050: the step to this point is neither straight nor the turn of any of the "
       "six curve classes\n"},
      {"a point after the empty end",
       [](TracciatoLetto& g) {
         g.x[17000] = {TipoValore::reale, 0, 1.0};
         g.y[17000] = {TipoValore::reale, 0, 1.0};
       },
       "geo: point 17000: a point follows the empty end of the geometry\n"},
      // Told once, as what it is: not as a straight step too far as well. (Both coordinates
      // of a point are of one kind, or the file is refused before recover reads it.)
      {"an integer point in the empty end",
       [](TracciatoLetto& g) {
         g.x[16999] = {TipoValore::intero, 1, 0.0};
         g.y[16999] = {TipoValore::intero, 1, 0.0};
       },
       "geo: point 16999: the point is not a pair of doubles\n"},
      {"a straight step into the empty end",
       [](TracciatoLetto& g) {
         g.x[16999] = {TipoValore::reale, 0, 2 * g.x[16998].reale - g.x[16997].reale};
         g.y[16999] = {TipoValore::reale, 0, 2 * g.y[16998].reale - g.y[16997].reale};
       },
       "geo: point 16999: a straight step reaches one of the last two points, which stay "
       "empty\n"},
      {"a start that is not the integer origin",
       [](TracciatoLetto& g) {
         g.x[0] = {TipoValore::intero, 5, 0.0};
         g.y[0] = {TipoValore::intero, 5, 0.0};
       },
       "geo: point 0: the track does not start with the integer points (0, 0) and (0, 1)\n"},
      // Told once for a run of bad steps, and again for the next one.
      {"two runs of turns no class makes",
       [](TracciatoLetto& g) {
         g.x[2050].reale *= 1.5;
         g.x[2051].reale *= 1.5;
         g.y[9000].reale += 0.25;
       },
       "geo: point 2050: the step to this point is neither straight nor the turn of any of the "
       "six curve classes\n"
       "geo: point 9000: the step to this point is neither straight nor the turn of any of the "
       "six curve classes\n"},
      {"an empty point before the end of the route",
       [](TracciatoLetto& g) {
         g.x[10000] = {TipoValore::vuoto, 0, 0.0};
         g.y[10000] = {TipoValore::vuoto, 0, 0.0};
       },
       "geo: point 10000: the geometry is empty from this point on, before the end of the "
       "route\n"
       "geo: point 10001: a point follows the empty end of the geometry\n"},
      {"points missing from the end",
       [](TracciatoLetto& g) {
         g.x.pop_back();
         g.y.pop_back();
       },
       "geo: the geometry holds 17000 x and 17000 y values, but the route length gives 17001 "
       "points\n"},
  };
  for (const Caso& c : casi) {
    TracciatoLetto g = leggi_tracciato(file.geometria);
    c.danno(g);
    EXPECT_EQ(recupera(g).resoconto, c.resoconto) << c.nome;
  }
}

TEST(RecoverCurves, ACurveTooNearTheEndOfTheCellsIsReported) {
  const test::TreFile file = test::compila_testi(linea({"curvad4,  16000,  100"}), kTreno);
  ASSERT_EQ(file.codice_errore, 0);
  // The same geometry with fewer route cells: the record could not stand in the text.
  EXPECT_EQ(recupera(leggi_tracciato(file.geometria), 320).resoconto,
            "geo: point 16001: a curve starts at 16000 m, too near the end of the route cells "
            "for a record\n");
}

}  // namespace
}  // namespace compila
