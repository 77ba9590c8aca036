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
constexpr uint64_t kOgni = 5;
#else
constexpr uint64_t kOgni = 1;
#endif
constexpr uint64_t kBlocco = 100;

struct Esito {
  bool compilato = false;  // the generated texts compiled with status 0
  std::string guasto;      // what broke the round trip, "" when it held
};

Esito round_trip(uint64_t seed) {
  const test::GeneratedScenario s = test::Generator(seed).scenario();
  const test::ThreeFiles prima = test::compile_text_pair(s.linea, s.treno);
  Esito e;
  if (prima.codice_errore != 0) return e;
  e.compilato = true;
  const TestiRecuperati r = recupera_scenario(test::read_values(prima), "Valle", "R 1", "prova");
  const std::string righe = test::lines(r);
  const test::ThreeFiles dopo = test::compile_text_pair(r.linea, r.treno);
  if (!righe.empty()) {
    e.guasto = righe.substr(0, 2000);
  } else if (dopo.codice_errore != 0) {
    e.guasto = "the texts compile with status " + std::to_string(dopo.codice_errore);
  } else if (dopo.dat != prima.dat || dopo.sim != prima.sim || dopo.geometry != prima.geometry) {
    e.guasto = "no report, but the texts compile to other bytes";
  }
  return e;
}

class RecoverGenerated : public testing::TestWithParam<uint64_t> {};

TEST_P(RecoverGenerated, EverySeedComesBackByteForByte) {
  const uint64_t primo = GetParam() * kBlocco + 1;
  int compilati = 0;
  for (uint64_t seed = primo; seed < primo + kBlocco; seed += kOgni) {
    const Esito e = round_trip(seed);
    EXPECT_TRUE(e.compilato) << "seed " << seed << " does not compile with status 0";
    if (!e.compilato) continue;
    ++compilati;
    EXPECT_EQ(e.guasto, "") << "seed " << seed;
  }
  // Every scenario of the generator compiles with status 0.
  EXPECT_EQ(compilati, static_cast<int>((kBlocco + kOgni - 1) / kOgni));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecoverGenerated, testing::Range<uint64_t>(0, 10));

}  // namespace
}  // namespace compila
