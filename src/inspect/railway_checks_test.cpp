#include "inspect/railway_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compilation.h"
#include "compiler/memory_source_texts.h"
#include "scenario/line_source.h"
#include "scenario/strict_reading.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace compila {
namespace {

// A straight, level line of 10000 m and a train at 100 km/h that stops at ALFA (stop cell at
// 1300 m, 13:41:00) and BETA (stop at 9300 m); each case adds the records it is about.
std::string line_text(const std::string& route) {
  return "[generale]\r\nlunghezza percorso,    10000\r\n[curve]\r\n" + route + "[fine]\r\n";
}

std::string train_text(const std::string& body, const std::string& beta_time = "13,  50,  0",
                       const std::string& first_speed = "100") {
  return "[generale]\r\norologio,    13 40 30\r\nvelocita,    0,   " + first_speed + "\r\n" + body +
         "aderenza,    0,   30\r\n"
         "stazione,  1000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
         "ALFA\r\n"
         "stazione,  9000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  " +
         beta_time + ",  BETA\r\n[fine]\r\n";
}

// "code at metre, text:line: message" for each finding.
std::vector<std::string> findings(const std::string& line, const std::string& train) {
  RouteTables t;
  t.nome_linea = "L";
  t.nome_treno = "T";
  MemorySourceTexts sources(line, train);
  compila_scenario(t, 1, sources);
  EXPECT_EQ(t.codice_errore, 0);
  const StrictReport report = strict_reading(line, train, false);
  const RailwayRoute r = railway_route(t);
  std::vector<std::string> out;
  for (const RailwayFinding& f : railway_findings(r, fastest_run(r), report.records)) {
    out.push_back(std::string(railway_check(f.code).name) + " at " + std::to_string(f.posizione) +
                  ", " + (f.place.text == SourceText::line ? "line" : "train") + ":" +
                  std::to_string(f.place.line) + ":" + std::to_string(f.place.column) + ": " +
                  f.message.text());
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(RailwayChecks, TheBaseScenarioIsQuiet) {
  EXPECT_EQ(findings(line_text(""), train_text("")), Lines{});
}

// R = 500 m: V = sqrt(500 * 313 / 11.8) = 115.2 km/h.
TEST(RailwayChecks, CurveSpeed) {
  const std::string curve = line_text("curvad5,   3000,   400\r\n");
  EXPECT_EQ(findings(curve, train_text("", "13,  50,  0", "120")),
            Lines{"curve-speed at 3000, line:4:12: a limit of 120 km/h runs through this curve of "
                  "radius 500 m (3000 to 3400 m), above its bound of 115 km/h = sqrt(500 * (160 + "
                  "153) / 11.8); the limit is set at 0 m (train text line 3)"});
  EXPECT_EQ(findings(curve, train_text("", "13,  50,  0", "115")), Lines{});
}

// From 140 km/h to 30 km/h: (38.889² - 8.333²) / 1.2 = 1202.4 m, more than the 1200 m the
// board gives; from 135 km/h, 1114.4 m.
TEST(RailwayChecks, SlowdownWarning) {
  const std::string slowdown = "rallentamento,   6000,    30,  300, 0,  1,  30\r\n";
  EXPECT_EQ(findings(line_text(""), train_text(slowdown, "13,  55,  0", "140")),
            Lines{"slowdown-warning at 6000, train:4:18: the warning board of this 30 km/h "
                  "slowdown stands 1200 m before its start at 6000 m; braking from 140 km/h takes "
                  "1202.4 m at 0.6 m/s\u00b2"});
  EXPECT_EQ(findings(line_text(""), train_text(slowdown, "13,  55,  0", "135")), Lines{});
  // Within 1500 m of the start a slowdown has no warning board: its start counts as one, so
  // any slowdown below the limit before it is told, (27.78² - 8.33²) / 1.2 = 585.1 m from
  // 100 km/h; one at that limit is not.
  EXPECT_EQ(findings(line_text(""), train_text("rallentamento,   1500,    30,  300, 0,  1,  30\r\n",
                                               "13,  55,  0")),
            Lines{"slowdown-warning at 1500, train:4:18: this 30 km/h slowdown at 1500 m has no "
                  "warning board, as it starts within 1500 m of the route's start; braking to it "
                  "from 100 km/h takes 585.1 m at 0.6 m/s\u00b2"});
  EXPECT_EQ(findings(line_text(""), train_text("rallentamento,   1500,   100,  300, 0,  1,  0\r\n",
                                               "13,  55,  0")),
            Lines{});
}

// From 160 to 100 km/h: (44.44² - 27.78²) / 1.2 = 1003.1 m; to 105 km/h, 937.2 m. The warning
// boards stand 1000 m and 500 m before the limit.
TEST(RailwayChecks, LimitWarning) {
  const auto boards = [](const std::string& v) {
    return line_text("indicatori_vmax,  4000,  " + v + ",  " + v + ",  " + v +
                     ",  2,  ,  ,  ,  0\r\nindicatori_vmax,  4500,  " + v + ",  " + v + ",  " + v +
                     ",  1,  ,  ,  ,  0\r\nindicatori_vmax,  5000,  " + v + ",  " + v + ",  " + v +
                     ",  0,  ,  ,  ,  0\r\n");
  };
  EXPECT_EQ(
      findings(boards("100"), train_text("velocita,    5000,   100\r\n", "13,  55,  0", "160")),
      Lines{
          "limit-warning at 4000, line:4:19: the first warning board of the lower limit at 5000 "
          "m (160 to 100 km/h) stands 1000 m before it; braking takes 1003.1 m at 0.6 m/s\u00b2"});
  EXPECT_EQ(
      findings(boards("105"), train_text("velocita,    5000,   105\r\n", "13,  55,  0", "160")),
      Lines{});
}

// ALFA's stop at 1300 m to BETA's at 9300 m at 100 km/h: 55.56 s and 771.6 m to reach it,
// 46.30 s and 643.0 m to stop, 6585.4 m at 100 km/h in 237.07 s: 338.9 s.
TEST(RailwayChecks, ScheduleTooShortAndTimesBackwards) {
  EXPECT_EQ(findings(line_text(""), train_text("", "13,  46,  38")),
            Lines{"schedule-too-short at 9000, train:6:12: ALFA at 13:41:00 to BETA at 13:46:38 "
                  "is 338 s; the fastest run over these 8000 m takes 338.9 s"});
  EXPECT_EQ(findings(line_text(""), train_text("", "13,  46,  39")), Lines{});
  EXPECT_EQ(findings(line_text(""), train_text("", "13,  40,  59")),
            Lines{"time-backwards at 9000, train:6:12: BETA at 13:40:59 comes before ALFA at "
                  "13:41:00, the timed station before it"});
}

TEST(RailwayChecks, DepartureBeforeClock) {
  const auto train = [](const std::string& clock) {
    std::string text = train_text("");
    text.replace(text.find("13 40 30"), 8, clock);
    return text;
  };
  EXPECT_EQ(findings(line_text(""), train("13 41 01")),
            Lines{"departure-before-clock at 1000, train:5:12: the first timed station, ALFA, has "
                  "13:41:00, before the train's clock of 13:41:01 (train text line 2): the train "
                  "would leave before the scenario begins"});
  EXPECT_EQ(findings(line_text(""), train("13 41 00")), Lines{});
}

// A slowdown at 0 km/h stops the run for good; one at 5 km/h only slows it. From 100 km/h to
// 5 km/h takes 641.4 m, well within the 1200 m of the warning board.
TEST(RailwayChecks, Standstill) {
  EXPECT_EQ(
      findings(line_text(""),
               train_text("rallentamento,   6000,    0,  300, 0,  1,  0\r\n", "14,  30,  0")),
      Lines{"standstill at 6000, train:4:18: the slowdown is 0 km/h from 6000 to 6300 m: no train "
            "can pass it"});
  EXPECT_EQ(findings(line_text(""),
                     train_text("rallentamento,   6000,    5,  300, 0,  1,  5\r\n", "14,  30,  0")),
            Lines{});
}

TEST(RailwayChecks, LimitWithoutBoard) {
  const std::string lower = "velocita,    5000,   90\r\n";
  EXPECT_EQ(findings(line_text(""), train_text(lower)),
            Lines{"limit-without-board at 5000, train:4:14: the limit changes from 100 to 90 km/h "
                  "at 5000 m, where the line has no speed board, no signal and no station: the "
                  "train sheet has no place to name it"});
  EXPECT_EQ(findings(line_text("indicatori_vmax,  5000,  90,  90,  90,  0,  ,  ,  ,  0\r\n"),
                     train_text(lower)),
            Lines{});
}

TEST(RailwayChecks, EveryCodeHasAPageWithItsFigures) {
  for (const RailwayCheck& c : railway_checks()) {
    EXPECT_EQ(railway_code_named(c.name), c.code);
    const std::string page = railway_explain(c.code);
    EXPECT_NE(page.find(std::string(c.name) + ": "), std::string::npos) << page;
    EXPECT_NE(page.find("braking 0.6 m/s\u00b2"), std::string::npos) << page;
    EXPECT_NE(page.find("--allow " + std::string(c.name)), std::string::npos) << page;
  }
  EXPECT_EQ(railway_code_named("curve"), std::nullopt);
}

}  // namespace
}  // namespace compila
