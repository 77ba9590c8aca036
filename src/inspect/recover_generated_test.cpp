// The round trip on generated scenarios: the texts that recover gives compile to every byte of
// the files that the generated texts compile to. A thousand seeds in blocks, one test each, so
// that they run side by side; a sanitizer build takes every fifth seed of each block.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "inspect/recover.h"
#include "testing/recover_support.h"
#include "testing/scenario_generator.h"

namespace compila {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kEvery = 5;
#else
constexpr uint64_t kEvery = 1;
#endif
constexpr uint64_t kBlock = 100;

struct Outcome {
  bool compilato = false;  // the generated texts compiled with status 0
  std::string fault;       // what broke the round trip, "" when it held
};

Outcome round_trip(uint64_t seed) {
  const test::GeneratedScenario s = test::Generator(seed).scenario();
  const test::ThreeFiles before = test::compile_text_pair(s.linea, s.treno);
  Outcome e;
  if (before.codice_errore != 0) return e;
  e.compilato = true;
  const RecoveredTexts r = recover_scenario(test::read_values(before), "Valle", "R 1", "prova");
  const std::string lines = test::lines(r);
  const test::ThreeFiles after = test::compile_text_pair(r.linea, r.treno);
  if (!lines.empty()) {
    e.fault = lines.substr(0, 2000);
  } else if (after.codice_errore != 0) {
    e.fault = "the texts compile with status " + std::to_string(after.codice_errore);
  } else if (after.dat != before.dat || after.sim != before.sim ||
             after.geometry != before.geometry) {
    e.fault = "no report, but the texts compile to other bytes";
  }
  return e;
}

class RecoverGenerated : public testing::TestWithParam<uint64_t> {};

TEST_P(RecoverGenerated, EverySeedComesBackByteForByte) {
  const uint64_t first = GetParam() * kBlock + 1;
  int compilati = 0;
  for (uint64_t seed = first; seed < first + kBlock; seed += kEvery) {
    const Outcome e = round_trip(seed);
    EXPECT_TRUE(e.compilato) << "seed " << seed << " does not compile with status 0";
    if (!e.compilato) continue;
    ++compilati;
    EXPECT_EQ(e.fault, "") << "seed " << seed;
  }
  // Every scenario of the generator compiles with status 0.
  EXPECT_EQ(compilati, static_cast<int>((kBlock + kEvery - 1) / kEvery));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecoverGenerated, testing::Range<uint64_t>(0, 10));

}  // namespace
}  // namespace compila
