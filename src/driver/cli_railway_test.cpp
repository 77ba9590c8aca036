// The railway warnings on the command line: told by check and compile as every diagnostic is,
// with their code, metre and progressive, silenced one code at a time with --allow and not
// turned into errors by --strict, listed by --json, explained by explain, in Italian with
// --lang it; the files compile writes do not change.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Folder;
using test::read_file;
using test::run_program;
using test::write_file;

// A class 5 curve (R = 500 m, bound 115 km/h) run at 120 km/h.
const std::string kLine =
    "[generale]\r\nlunghezza percorso,    10000\r\n[curve]\r\ncurvad5,   3000,   400\r\n[fine]\r\n";
const std::string kTrain =
    "[generale]\r\nvelocita,    0,   120\r\naderenza,    0,   30\r\n"
    "stazione,  1000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n"
    "[fine]\r\n";

struct Texts {
  Folder dir;
  std::string line = dir.file("Valle_linea.txt");
  std::string train = dir.file("Valle_R 1-.txt");
  Texts() {
    write_file(line, kLine);
    write_file(train, kTrain);
  }
};

TEST(CliRailway, CheckTellsTheFindingWithItsCodeMetreAndProgressive) {
  Texts t;
  const test::Outcome e = run_program({"check", t.line, t.train});
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.err, t.line +
                       ":4:12: warning: a limit of 120 km/h runs through this curve of radius 500 "
                       "m (3000 to 3400 m), above its bound of 115 km/h = sqrt(500 * (160 + 153) / "
                       "11.8); the limit is set at 0 m (train text line 2) [curve-speed] (3000 m, "
                       "km 3+000)\n"
                       "curvad5,   3000,   400\n"
                       "           ^~~~\n");
  EXPECT_EQ(e.out, "ok: 10000 m of route, 1 station, 0 signals, 0 slowdowns; 1 warning\n");

  const test::Outcome allowed = run_program({"check", t.line, t.train, "--allow", "curve-speed"});
  EXPECT_EQ(allowed.code, 0);
  EXPECT_EQ(allowed.err, "");
  EXPECT_EQ(allowed.out, "ok: 10000 m of route, 1 station, 0 signals, 0 slowdowns; 0 warnings\n");

  // Another code leaves this one told. --strict refuses the warnings of the reading, not how
  // a train would run the line: the finding stays a warning, and --allow still silences it.
  EXPECT_EQ(run_program({"check", t.line, t.train, "--allow", "standstill"}).err, e.err);
  const test::Outcome strict = run_program({"check", t.line, t.train, "--strict"});
  EXPECT_EQ(strict.code, 0);
  EXPECT_EQ(strict.err, e.err);
  EXPECT_EQ(strict.out, e.out);
  const test::Outcome strict_allowed =
      run_program({"check", t.line, t.train, "--strict", "--allow", "curve-speed"});
  EXPECT_EQ(strict_allowed.code, 0);
  EXPECT_EQ(strict_allowed.err, "");
  Folder out;
  const test::Outcome strict_compile =
      run_program({"compile", t.line, t.train, "-o", out.path(), "--strict"});
  EXPECT_EQ(strict_compile.code, 0) << strict_compile.err;
  EXPECT_EQ(out.files().size(), 3u);
}

TEST(CliRailway, AnUnknownCodeIsACommandLineFault) {
  Texts t;
  const test::Outcome e = run_program({"check", t.line, t.train, "--allow", "curve"});
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(e.err.find("`curve` is no railway warning code"), std::string::npos) << e.err;
}

TEST(CliRailway, JsonListsTheFindingWithItsPlace) {
  Texts t;
  const test::Outcome e = run_program({"check", t.line, t.train, "--json"});
  EXPECT_EQ(e.code, 0);
  const nlohmann::json j = nlohmann::json::parse(e.out);
  EXPECT_EQ(j["warnings"], 1);
  ASSERT_EQ(j["diagnostics"].size(), 1u);
  const nlohmann::json& d = j["diagnostics"][0];
  EXPECT_EQ(d["severity"], "warning");
  EXPECT_EQ(d["code"], "curve-speed");
  EXPECT_EQ(d["file"], t.line);
  EXPECT_EQ(d["line"], 4);
  EXPECT_EQ(d["column"], 12);
  EXPECT_EQ(d["end_column"], 16);
  EXPECT_EQ(d["position"], 3000);
  EXPECT_EQ(d["progressive"], "3+000");
  EXPECT_EQ(d["status"], nullptr);
  EXPECT_EQ(d["cell"], nullptr);

  // Under --strict it is still a warning, and counted as one.
  const nlohmann::json strict =
      nlohmann::json::parse(run_program({"check", t.line, t.train, "--json", "--strict"}).out);
  EXPECT_EQ(strict["warnings"], 1);
  EXPECT_EQ(strict["errors"], 0);
  EXPECT_EQ(strict["diagnostics"][0]["severity"], "warning");
}

TEST(CliRailway, CompileTellsItAndWritesTheSameFiles) {
  Texts t;
  Folder told, silenced;
  const test::Outcome a = run_program({"compile", t.line, t.train, "-o", told.path()});
  const test::Outcome b =
      run_program({"compile", t.line, t.train, "-o", silenced.path(), "--allow", "curve-speed"});
  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(b.code, 0);
  EXPECT_NE(a.err.find(" [curve-speed] (3000 m, km 3+000)\n"), std::string::npos) << a.err;
  EXPECT_EQ(b.err, "");
  ASSERT_EQ(told.files(), silenced.files());
  ASSERT_EQ(told.files().size(), 3u);
  for (const std::string& name : told.files()) {
    EXPECT_EQ(read_file(told.file(name)), read_file(silenced.file(name))) << name;
  }
}

TEST(CliRailway, ExplainGivesTheRuleAnExampleAndTheMend) {
  const test::Outcome e = run_program({"explain", "curve-speed"});
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.out.substr(0, e.out.find('\n')),
            "curve-speed: a speed limit through a curve above the curve's bound (a railway "
            "warning)");
  EXPECT_NE(e.out.find("V = sqrt(500 * 313 / 11.8) = 115.2 km/h"), std::string::npos) << e.out;
  EXPECT_NE(e.out.find("How to mend it: lower the speed limit"), std::string::npos) << e.out;
  EXPECT_NE(e.out.find("  braking 0.6 m/s\u00b2: service braking, whatever the gradient\n"),
            std::string::npos)
      << e.out;
}

TEST(CliRailway, ItalianText) {
  Texts t;
  const test::Outcome e = run_program({"--lang", "it", "check", t.line, t.train});
  set_language(Language::english);
  EXPECT_EQ(e.err.substr(0, e.err.find('\n')),
            t.line +
                ":4:12: avviso: un limite di 120 km/h percorre questa curva di raggio 500 m (da "
                "3000 a 3400 m), oltre il suo limite di 115 km/h = sqrt(500 * (160 + 153) / 11.8); "
                "il limite è fissato a 0 m (testo del treno, riga 2) [curve-speed] (3000 m, km "
                "3+000)");
}

}  // namespace
}  // namespace compila
