// The promise of the listing of every fault: reading on after a fault never loses a fault
// that the specified compilation, which stops at its first, records. Checked over generated
// scenarios with faults put into them, and over every fuzz fixture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errore.h"
#include "compiler/compilation.h"
#include "compiler/compile_state.h"
#include "compiler/full_diagnosis.h"
#include "compiler/memory_source_texts.h"
#include "compiler/name_limits.h"
#include "testing/scenario_generator.h"

namespace compila {
namespace {

// splitmix64, so that every platform puts the same faults in the same places.
class Faults {
 public:
  explicit Faults(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(next() % n); }

  // One fault an author makes: a digit changed or made a letter, a sign added, a line
  // dropped, doubled or cut short.
  void put_into(std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      const size_t stop = end == std::string::npos ? text.size() : end + 2;
      lines.push_back(text.substr(at, stop - at));
      at = stop;
    }
    if (lines.size() < 2) return;
    const size_t i = 1 + below(lines.size() - 1);
    std::string& line = lines[i];
    switch (below(6)) {
      case 0:
      case 1: {
        const size_t digit = line.find_first_of("0123456789", below(line.size()));
        if (digit != std::string::npos) line[digit] = "0123456789-x"[below(12)];
        break;
      }
      case 2:
        line.insert(line.find(',') == std::string::npos ? 0 : line.find(',') + 1, " -");
        break;
      case 3:
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      case 4:
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), line);
        break;
      default:
        line.resize(below(line.size()));
        break;
    }
    text.clear();
    for (const std::string& l : lines) text += l;
  }

 private:
  uint64_t state_;
};

// True when the specified compilation of the two texts holds no fault the listing lacks.
// The listing asked for: the reading on alone, or what the user is told (the reading on with
// any fault of the specified compilation that reading on turned into another one).
enum class Listing { reading_on, told };

::testing::AssertionResult holds(const std::string& line, const std::string& train,
                                 Listing kind = Listing::reading_on) {
  CompileState t;
  t.nome_linea = "Torvellanza_Marsega";
  t.nome_treno = "KT 730";
  MemorySourceTexts once(line, train);
  try {
    compila_scenario(t, 1, once);
  } catch (const ErroreStop&) {
    // the statuses recorded before the stop are still the specified compilation's
  } catch (const NameTooLong&) {
  }
  MemorySourceTexts again(line, train);
  const std::vector<RecordedStatus> listing = kind == Listing::reading_on
                                                  ? every_fault_listing(t, again)
                                                  : full_diagnosis(t, t.diagnostics, again);
  if (listing_holds_every_fault(t.diagnostics, listing)) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "specified:";
  for (const RecordedStatus& d : t.diagnostics) failure << " " << d.code << "@" << d.riga;
  failure << "; listing:";
  for (const RecordedStatus& d : listing) failure << " " << d.code << "@" << d.riga;
  return failure;
}

TEST(ListingInvariant, HoldsOverGeneratedScenariosWithFaultsPutIntoThem) {
  int faulty = 0;
  for (uint64_t seed = 1; seed <= 120; ++seed) {
    test::Generator generator(seed);
    const test::GeneratedScenario clean = generator.scenario();
    Faults faults(seed);
    for (int variant = 0; variant < 8; ++variant) {
      std::string line = clean.linea;
      std::string train = clean.treno;
      for (size_t n = 1 + faults.below(3); n > 0; --n)
        faults.put_into(faults.below(2) ? line : train);
      SCOPED_TRACE("seed " + std::to_string(seed) + ", variant " + std::to_string(variant));
      EXPECT_TRUE(holds(line, train));
      CompileState t;
      MemorySourceTexts texts(line, train);
      try {
        compila_scenario(t, 0, texts);
      } catch (const std::exception&) {
      }
      if (t.codice_errore != 0) ++faulty;
    }
  }
  // Most variants hold a fault: the invariant is not met by texts that have none.
  EXPECT_GT(faulty, 250);
}

TEST(ListingInvariant, HoldsOverEveryFuzzFixture) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(COMPILA_SOURCE_DIR) / "tests" / "fuzz_regressions";
  int fixtures = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "statuses.txt" || name.ends_with(".md")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t split = bytes.find('\0');
    SCOPED_TRACE(name);
    EXPECT_TRUE(holds(bytes.substr(0, split),
                      split == std::string::npos ? std::string() : bytes.substr(split + 1),
                      Listing::told));
    ++fixtures;
  }
  EXPECT_GT(fixtures, 10);
}

}  // namespace
}  // namespace compila
