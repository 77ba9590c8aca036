#include "inspect/recover_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compilation.h"
#include "compiler/memory_source_texts.h"
#include "inspect/recover_curves.h"
#include "testing/recover_support.h"

namespace compila {
namespace {

const char* const kTreno = "[generale]\r\nnumero vetture,    4\r\n[fine]\r\n";

std::string linea(const std::string& curva) {
  return "[generale]\r\nlunghezza percorso,    10000\r\n[curve]\r\n" + curva + "\r\n[fine]\r\n";
}

RouteTables compiled_ones(const std::string& curva) {
  RouteTables t;
  t.nome_linea = "Valle";
  t.nome_treno = "R 1";
  MemorySourceTexts sources(linea(curva), kTreno);
  compila_scenario(t, 1, sources);
  return t;
}

// The geometry of one curve against the plan of another, with the steps found in the file or
// steps that claim something else: the points are told apart where they differ, and only there.
TEST(RecoverCompare, ThePointsOfThePlanAreThoseOfTheFileOrTheFirstThatDiffersIsTold) {
  const test::ThreeFiles file = test::compile_text_pair(linea("curvad4,  2000,  100"), kTreno);
  ASSERT_EQ(file.codice_errore, 0);
  const FileLetti f = test::read_values(file);
  PassiLetti trovati;
  Resoconto curve;
  recupera_curve(f.tracciato->points(), 17000, 340, curve, &trovati);
  ASSERT_TRUE(curve.items().empty());
  ASSERT_TRUE(trovati.completi);
  EXPECT_EQ(trovati.pieni, 16999);
  ASSERT_EQ(trovati.stretches.size(), 3u);
  EXPECT_EQ(trovati.stretches[1].inizio, 2001);
  EXPECT_EQ(trovati.stretches[1].fine, 2101);
  EXPECT_TRUE(trovati.stretches[1].curva);

  PassiLetti altri = trovati;
  altri.stretches[1].k = -altri.stretches[1].k;
  PassiLetti incompleti = trovati;
  incompleti.completi = false;
  struct Case {
    const char* curva;
    const PassiLetti* steps;
    const char* resoconto;
  };
  const Case cases[] = {
      {"curvad4,  2000,  100", &trovati, ""},
      {"curvad4,  2000,  100", &altri, ""},
      {"curvad4,  2000,  100", &incompleti, ""},
      {"curvad4,  2001,  100", &trovati,
       "geo: point 2001: the recovered curves do not give this point\n"},
      {"curvas4,  2000,  100", &trovati,
       "geo: point 2001: the recovered curves do not give this point\n"},
      {"curvad4,  2000,  99", &trovati,
       "geo: point 2100: the recovered curves do not give this point\n"},
      {"curvad5,  2000,  100", &incompleti,
       "geo: point 2001: the recovered curves do not give this point\n"},
  };
  for (const Case& c : cases) {
    Resoconto r;
    confronta_compilato(f, compiled_ones(c.curva), r, *c.steps);
    EXPECT_EQ(test::lines(r.items()), c.resoconto) << c.curva;
  }
}

}  // namespace
}  // namespace compila
