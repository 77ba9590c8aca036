/*
 * Checks how compare_compiled tells a geometry file from the plan of a compiled line text. One
 * scenario is compiled to files and recover_curves finds its steps; its values are then compared
 * with tables compiled from an equal text or from one whose curve differs in start, side, length
 * or class. Equal curves must give no report even when the steps passed along are wrong or marked
 * incomplete, and a differing curve gives one report, at the first point that differs.
 */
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

std::string linea(const std::string& curve_run) {
  return "[generale]\r\nlunghezza percorso,    10000\r\n[curve]\r\n" + curve_run + "\r\n[fine]\r\n";
}

RouteTables compiled_ones(const std::string& curve_run) {
  RouteTables t;
  t.nome_linea = "Valle";
  t.nome_treno = "R 1";
  MemorySourceTexts sources(linea(curve_run), kTreno);
  compila_scenario(t, 1, sources);
  return t;
}

// The geometry of one curve against the plan of another, with the steps found in the file or
// steps that claim something else: the points are told apart where they differ, and only there.
TEST(RecoverCompare, ThePointsOfThePlanAreThoseOfTheFileOrTheFirstThatDiffersIsTold) {
  const test::ThreeFiles file = test::compile_text_pair(linea("curvad4,  2000,  100"), kTreno);
  ASSERT_EQ(file.codice_errore, 0);
  const ReadFiles f = test::read_values(file);
  StepsRead found;
  Report curve;
  recover_curves(f.tracciato->points(), 17000, 340, curve, &found);
  ASSERT_TRUE(curve.items().empty());
  ASSERT_TRUE(found.completi);
  EXPECT_EQ(found.pieni, 16999);
  ASSERT_EQ(found.stretches.size(), 3u);
  // Stretches are half open: a curve at 2000 m of length 100 turns at points 2001 to 2100, so its
  // end is 2101.
  EXPECT_EQ(found.stretches[1].inizio, 2001);
  EXPECT_EQ(found.stretches[1].fine, 2101);
  EXPECT_TRUE(found.stretches[1].curve_run);

  // The opposite turn cannot match the plan of the same curve, so the empty report expected below
  // has to come from the points.
  StepsRead altri = found;
  altri.stretches[1].k = -altri.stretches[1].k;
  StepsRead incompleti = found;
  incompleti.completi = false;
  struct Case {
    const char* curve_run;
    const StepsRead* steps;
    const char* report;
  };
  // A curve at 2001 m still runs straight at point 2001, where the file already turns; one of 99 m
  // has stopped turning at point 2100.
  const Case cases[] = {
      {"curvad4,  2000,  100", &found, ""},
      {"curvad4,  2000,  100", &altri, ""},
      {"curvad4,  2000,  100", &incompleti, ""},
      {"curvad4,  2001,  100", &found,
       "geo: point 2001: the recovered curves do not give this point\n"},
      {"curvas4,  2000,  100", &found,
       "geo: point 2001: the recovered curves do not give this point\n"},
      {"curvad4,  2000,  99", &found,
       "geo: point 2100: the recovered curves do not give this point\n"},
      {"curvad5,  2000,  100", &incompleti,
       "geo: point 2001: the recovered curves do not give this point\n"},
  };
  for (const Case& c : cases) {
    Report r;
    compare_compiled(f, compiled_ones(c.curve_run), r, *c.steps);
    EXPECT_EQ(test::lines(r.items()), c.report) << c.curve_run;
  }
}

}  // namespace
}  // namespace compila
