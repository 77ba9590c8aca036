#include "inspect/recover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"
#include "testing/recover_support.h"
#include "testing/scenario_generator.h"

namespace compila {
namespace {

using test::compile_text_pair;
using test::read_values;
using test::ThreeFiles;

void round_trip(const ThreeFiles& before, const std::string& nl, const std::string& nt,
                const std::string& dove) {
  ASSERT_EQ(before.codice_errore, 0) << dove;
  const RecoveredTexts r = recover_scenario(read_values(before), nl, nt, "prova");
  ASSERT_EQ(test::lines(r), "") << dove;
  const ThreeFiles after = compile_text_pair(r.linea, r.treno, nl, nt);
  EXPECT_EQ(after.codice_errore, 0) << dove;
  EXPECT_TRUE(after.dat == before.dat) << dove << ": route cells differ";
  EXPECT_TRUE(after.sim == before.sim) << dove << ": table differs";
  EXPECT_TRUE(after.geometry == before.geometry) << dove << ": geometry differs";
}

TEST(Recover, TheBuiltInScenarioComesBackByteForByte) {
  const ThreeFiles before = compile_text_pair(
      text_in_bytes(linea_text()), text_in_bytes(treno_text()), "Torvellanza_Marsega", "KT 730");
  round_trip(before, "Torvellanza_Marsega", "KT 730", "built-in");
}

// The round trip of the generated scenarios is the blocks of recover_generated_test; here,
// that the generator keeps making every cell kind and the rules recover must know.
TEST(Recover, TheGeneratorMakesEveryCellKind) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr uint64_t kEvery = 5;
#else
  constexpr uint64_t kEvery = 1;
#endif
  std::set<int> tipi;
  std::set<int> montagne;
  int senza_avviso = 0;  // slowdowns that start at 1500 m or less
  int seeds = 0;
  int64_t short_one = 1 << 30, long_one = 0;  // the shortest and the longest route, in cells
  for (uint64_t seed = 1; seed <= 300; seed += kEvery) {
    const test::GeneratedScenario s = test::Generator(seed).scenario();
    const ThreeFiles before = compile_text_pair(s.linea, s.treno);
    ASSERT_EQ(before.codice_errore, 0) << "seed " << seed;
    ++seeds;
    const std::vector<CellaPercorso> cells = read_cells(before.dat);
    short_one = std::min<int64_t>(short_one, static_cast<int64_t>(cells.size()));
    long_one = std::max<int64_t>(long_one, static_cast<int64_t>(cells.size()));
    for (size_t c = 0; c < cells.size(); ++c) {
      tipi.insert(cells[c].tipo);
      montagne.insert(cells[c].montagna);
      if (c <= 31 && cells[c].tipo == cell_kind::slowdown_start) ++senza_avviso;
    }
  }
  EXPECT_EQ(tipi, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14}));
  EXPECT_TRUE(montagne.count(3) && montagne.count(1) && montagne.count(4));
  EXPECT_GT(senza_avviso, seeds * 2 / 3);
  // Routes of 100 m (143 cells) and of more than 500 km among them.
  if (kEvery == 1) {
    EXPECT_EQ(short_one, 143);
    EXPECT_GT(long_one, 10000);
  }
}

}  // namespace
}  // namespace compila
