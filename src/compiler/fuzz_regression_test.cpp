// Every input under tests/fuzz_regressions/ is compiled as the compile fuzzer compiles it: the
// bytes up to the first NUL are the line text, the rest the train text. Each must end
// without a crash, with tables that match their sizes, and with the status that
// tests/fuzz_regressions/statuses.txt gives it ("any" when only the ending matters,
// "errore N" when the run is to stop with error N, "refused" when the table writer is to
// refuse a name too long for its record).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/errore.h"
#include "compiler/compilation.h"
#include "compiler/geometry.h"
#include "compiler/memory_source_texts.h"
#include "output/binary_writers.h"
#include "testing/memory_file_system.h"
#include "testing/sha256.h"

namespace compila {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(COMPILA_SOURCE_DIR) / "tests" / "fuzz_regressions";
const fs::path kStatuses = kFolder / "statuses.txt";
const fs::path kOutputs = fs::path(COMPILA_SOURCE_DIR) / "tests" / "fuzz_regression_outputs.txt";

// "<fixture>.linea", ".sim" or ".dat" -> the SHA-256 of that file, from
// fuzz_regression_outputs.txt. A fixture that the fuzzer adds later has none yet.
std::map<std::string, std::string> pinned_outputs() {
  std::map<std::string, std::string> digests;
  std::ifstream in(kOutputs);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    digests[line.substr(66)] = line.substr(0, 64);
  }
  return digests;
}

// The file a writer gives, through the in-memory file system.
template <typename Writer>
std::string written(Writer writer, const RouteTables& t) {
  MemoryFileSystem files;
  files.replace("f", [&](ByteSink& sink) { writer(sink, t); });
  return files.files.at("f");
}

void expect_pinned(const std::map<std::string, std::string>& pinned, const std::string& file,
                   const std::string& bytes) {
  const auto digest = pinned.find(file);
  if (digest != pinned.end()) {
    EXPECT_EQ(digest->second, sha256_hex(bytes)) << file;
  }
}

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// File name -> expected outcome, from statuses.txt.
std::map<std::string, std::string> expected_outcomes() {
  std::map<std::string, std::string> outcomes;
  std::ifstream in(kStatuses);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    std::string outcome;
    fields >> name;
    std::getline(fields >> std::ws, outcome);
    outcomes[name] = outcome;
  }
  return outcomes;
}

std::vector<std::string> fixtures() {
  std::vector<std::string> names;
  if (!fs::is_directory(kFolder)) return names;
  for (const auto& entry : fs::directory_iterator(kFolder)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "statuses.txt" || name.ends_with(".md")) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct Outcome {
  std::string stop;      // the error number when the run stopped, otherwise empty
  bool refused = false;  // a name too long for its record
  RouteTables t;
};

Outcome compile_fixture(const std::string& bytes) {
  const size_t split = bytes.find('\0');
  Outcome out;
  out.t.nome_linea = "Torvellanza_Marsega";
  out.t.nome_treno = "KT 730";
  MemorySourceTexts sources(bytes.substr(0, split),
                            split == std::string::npos ? std::string() : bytes.substr(split + 1));
  try {
    compila_scenario(out.t, 1, sources);
  } catch (const ErroreStop& e) {
    out.stop = e.number();
  } catch (const NameTooLong&) {
    out.refused = true;
  }
  return out;
}

class FuzzRegression : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzRegression, EndsWithTheExpectedStatus) {
  const std::string& name = GetParam();
  Outcome out = compile_fixture(read_bytes(kFolder / name));
  const auto outcomes = expected_outcomes();
  const auto expected = outcomes.find(name);
  const std::string outcome = expected == outcomes.end() ? "any" : expected->second;

  if (outcome.starts_with("errore ")) {
    EXPECT_EQ(outcome.substr(7), out.stop);
    return;
  }
  ASSERT_EQ("", out.stop) << "the run stopped with error " << out.stop;
  // The compile pass refuses a name that the table writer could not write.
  ASSERT_EQ(outcome == "refused", out.refused);
  if (out.refused) return;
  if (outcome != "any" && outcome != "refused") {
    EXPECT_EQ(outcome, std::to_string(out.t.codice_errore));
  }

  const RouteTables& t = out.t;
  if (!t.route_created) return;
  ASSERT_EQ(static_cast<size_t>(t.numero_celle) + 1, t.percorso.size());
  if (t.track_plan.created) {
    ASSERT_EQ(static_cast<size_t>(t.lunghezza_estesa) + 1, point_table(t.track_plan).size());
  }
  // The three files are those the fixture compiled to before the geometry became a plan.
  const auto pinned = pinned_outputs();
  expect_pinned(pinned, name + ".linea", written(write_track, t));
  expect_pinned(pinned, name + ".sim", written(write_table, t));
  const std::string cells = written(write_route, t);
  EXPECT_EQ(15 * t.percorso.size(), cells.size());
  expect_pinned(pinned, name + ".dat", cells);
}

// Every fixture that compiles to files has its files pinned, and nothing else is pinned.
TEST(FuzzRegressionList, EveryPinnedOutputNamesAFixture) {
  const auto pinned = pinned_outputs();
  EXPECT_EQ(pinned.size(), 125u);
  for (const auto& [file, digest] : pinned) {
    const std::string fixture = file.substr(0, file.rfind('.'));
    EXPECT_TRUE(fs::is_regular_file(kFolder / fixture)) << file << " is pinned but missing";
  }
}

std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FuzzRegression, ::testing::ValuesIn(fixtures()), test_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

// A status listed for a fixture that is not there is a typo that would hide a regression.
TEST(FuzzRegressionList, EveryListedFixtureExists) {
  for (const auto& [name, outcome] : expected_outcomes()) {
    EXPECT_TRUE(fs::is_regular_file(kFolder / name)) << name << " is listed but missing";
  }
}

}  // namespace
}  // namespace compila
