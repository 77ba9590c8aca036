#include "inspect/recover_signals.h"

#include <gtest/gtest.h>

#include "compiler/route_tables.h"

namespace compila {
namespace {

TEST(RecoverSignals, TheAspectComesFromAMarkAndSplitsTheSimplestWay) {
  EXPECT_EQ(aspect_from_warning(81, 1), 8);            // sx 2, dx 2
  EXPECT_EQ(aspect_from_warning(44, 4), 4);            // sx 1, dx 1
  EXPECT_EQ(aspect_from_warning(2, 1), std::nullopt);  // an odd difference: no aspect
  EXPECT_EQ(lati(8, false), (std::array<int32_t, 2>{2, 2}));
  EXPECT_EQ(lati(5, false), (std::array<int32_t, 2>{1, 2}));
  EXPECT_EQ(lati(7, true), (std::array<int32_t, 2>{2, 1}));
}

TEST(RecoverSignals, CoveredMarksAreLeftToTheLaterSignal) {
  ReadFiles f;
  f.percorso.resize(100);
  // A signal in cell 50 (aspect 4, marks 41 to 44 in cells 48 to 42) and a later one in
  // cell 54 (aspect 8, marks 81 to 84 in cells 52 to 46), which covers cells 48 and 46.
  for (int c : {50, 54}) f.percorso[static_cast<size_t>(c)].tipo = cell_kind::segnale;
  f.percorso[50].valore_1 = 41;
  f.percorso[50].valore_4 = 14;
  f.percorso[54].valore_4 = 8;
  f.percorso[54].tempo = 101;
  for (int b = 1; b <= 4; ++b) f.percorso[static_cast<size_t>(54 - 2 * b)].preavviso = 80 + b;
  f.percorso[44].preavviso = 43;
  f.percorso[42].preavviso = 44;
  RecoveredTrain t;
  Report r;
  recover_signals(f, t, r);
  EXPECT_TRUE(r.items().empty());
  ASSERT_EQ(t.segnali.size(), 2u);
  EXPECT_EQ(t.segnali[0], (std::array<int32_t, 11>{2450, 1, 4, 0, 0, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(t.segnali[1], (std::array<int32_t, 11>{2650, 2, 0, 0, 0, 0, 2, 0, 0, 0, 101}));

  // A mark that no aspect gives is reported at its cell.
  f.percorso[44].preavviso = 2;
  Report r2;
  RecoveredTrain t2;
  recover_signals(f, t2, r2);
  ASSERT_EQ(r2.items().size(), 1u);
  EXPECT_EQ(*r2.items()[0].cell, 44);
  EXPECT_EQ(r2.items()[0].message, "the approach mark 2 fits no aspect of the signal in cell 50");
}

}  // namespace
}  // namespace compila
