/*
 * Checks what is collected for a route picture in two ways. One test compiles a full scenario and
 * compares each list; most others build a plain route by hand, change a few cells or entries and
 * look at the one result affected. The hand-made routes take their track from a geometry file
 * built from their points, so they go through the file branch of the collection. Positions in the
 * expected values are route metres, and the margin after the route must not show in them.
 */
#include "inspect/route_plot_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "compiler/geometry.h"
#include "testing/geometry_file.h"
#include "testing/plot_records.h"
#include "testing/route_plot_fixture.h"

namespace compila {
namespace {

// A scenario as read back from its files for a route of `lunghezza` metres: cells and
// geometry with the margin, the track heading north-east one metre per metre. The points are
// those of its geometry file; with none, there is no geometry file.
struct Scenario {
  RouteTables t;
  std::vector<PuntoTracciato> punti;
};

// Builds a straight, level route without objects, which the tests then alter.
Scenario scenario(int32_t lunghezza) {
  Scenario s;
  RouteTables& t = s.t;
  t.tabella[voce::treno].fine = lunghezza;
  t.lunghezza_estesa = lunghezza + kMarginePercorso;
  t.numero_celle = t.lunghezza_estesa / 50;
  t.percorso.assign(static_cast<size_t>(t.numero_celle) + 1, CellaPercorso{});
  // A stored value of 100 means level, so the gradient is the value less 100: 150 is +50 per
  // mille.
  for (auto& c : t.percorso) c.pendenza = 100;
  t.percorso_creato = true;
  s.punti.assign(static_cast<size_t>(t.lunghezza_estesa) + 1, PuntoTracciato{});
  // The last two points keep their default value. They lie in the margin, where nothing is drawn.
  for (int32_t m = 0; m <= t.lunghezza_estesa - 2; ++m) {
    // Steps of 0.6 and 0.8 make each metre exactly one unit long, as 0.36 + 0.64 = 1.
    s.punti[static_cast<size_t>(m)] = {0.6 * m, 0.8 * m, TipoValore::reale};
  }
  return s;
}

// The picture's data, with the geometry file read as the tools read it back.
RoutePlotData plot(const Scenario& s) {
  // Without points a null pointer is passed, and since the hand-made tables hold no plan either,
  // the collection refuses them.
  return collect_plot_data(
      s.t, s.punti.empty() ? nullptr : test::track_of(s.punti, s.t.tabella[voce::treno].fine));
}

// Puts an object in a cell. For a wanted metre the cell is metre / 50 + 1, so 500 m is cell 11.
void poni(RouteTables& t, int32_t cella, uint8_t tipo, int16_t valore_1 = 0) {
  t.percorso[static_cast<size_t>(cella)].tipo = tipo;
  t.percorso[static_cast<size_t>(cella)].valore_1 = valore_1;
}

TEST(PlotData, CompiledScenarioGivesItsObjectsWithinTheRoute) {
  const RouteTables t = plot_test::compiled_fixture();
  ASSERT_EQ(t.codice_errore, 0);
  const RoutePlotData d = collect_plot_data(t);
  EXPECT_EQ(d.nome_linea, "Linea_Prova");
  EXPECT_EQ(d.nome_treno, "PR 1");
  EXPECT_EQ(d.lunghezza, 20000);
  ASSERT_EQ(d.track.size(), 20001u);  // the 7000 m margin is left out
  // Compared exactly: the track read in stretches has to give the same value as the full table of
  // points.
  EXPECT_EQ(d.track.back().x, tabella_punti(t.piano_tracciato)[20000].x);

  EXPECT_EQ(d.track.back().y, tabella_punti(t.piano_tracciato)[20000].y);

  EXPECT_EQ(d.stations,
            (std::vector<PlotStation>{{1, "Alpha & <Beta>", 300},
                                      {2, "Gamma \"Sud\"", 4600},
                                      {3, "Bivio Delta", 9600},
                                      {4, "Epsilon", 14500},
                                      {5, "Zeta\xC3\xA8", 19500}}));  // è, from Windows-1252
  // The junction (kind 26, entry 3) has no stop.
  EXPECT_EQ(d.stops, (std::vector<PlotMark>{{600, 1}, {4800, 2}, {14700, 4}, {19800, 5}}));

  // Signals carry no value of their own, so the second number is 0.
  EXPECT_EQ(d.signals, (std::vector<PlotMark>{
                           {2300, 0}, {3500, 0}, {6200, 0}, {11000, 0}, {16000, 0}, {18800, 0}}));
  EXPECT_EQ(d.boards, (std::vector<PlotMark>{{900, 2800}}));
  EXPECT_EQ(d.slowdowns, (std::vector<PlotRun>{{8000, 8400, 30}, {15200, 15800, 60}}));
  EXPECT_EQ(d.montagna, (std::vector<PlotRun>{{5000, 7000, 1}}));

  // Profile runs end at the route length.
  EXPECT_EQ(d.gradients, (std::vector<PlotRun>{{0, 3000, 0},
                                               {3000, 8000, 6},
                                               {8000, 14000, -4},
                                               {14000, 17000, 12},
                                               {17000, 20000, 0}}));
  EXPECT_EQ(d.speeds,
            (std::vector<PlotRun>{{0, 6000, 100}, {6000, 10000, 80}, {10000, 20000, 120}}));
  // The reference with the greatest start comes first, because the first one whose start is
  // reached is the one in force.
  EXPECT_EQ(d.references, (std::vector<KmReference>{{12000, -12000}, {0, 91000}, {0, 0}}));
  EXPECT_EQ(d.window, (PlotWindow{0, 20000}));

  // Heights: 5000 m at +6, 6000 m at -4, 3000 m at +12 per mille.
  ASSERT_EQ(d.heights.size(), 401u);
  // The index is the metre divided by 50. From 3000 m the line climbs 5000 * 0.006 = 30 by index
  // 160, falls 24 to 6 by index 280, climbs 36 to 42 by index 340 and then stays level.
  EXPECT_DOUBLE_EQ(d.heights[60], 0.0);
  EXPECT_NEAR(d.heights[160], 30.0, 1e-9);
  EXPECT_NEAR(d.heights[280], 6.0, 1e-9);
  EXPECT_NEAR(d.heights[340], 42.0, 1e-9);
  EXPECT_NEAR(d.heights[400], 42.0, 1e-9);

  // "uno" (0, +91000) holds up to 12000, "due" (12000, -12000) after it.
  EXPECT_EQ(kilometric_progressive(d.references, 0), 91000);
  EXPECT_EQ(kilometric_progressive(d.references, 11999), 102999);
  EXPECT_EQ(kilometric_progressive(d.references, 12000), 0);
  EXPECT_EQ(kilometric_progressive(d.references, 20000), 8000);
}

// Takes values on both sides of each change: 74999 still has +91000 and gives 165999, while 75000
// has -75000 and gives 0.
TEST(PlotData, KilometricProgressiveFollowsTheReferenceInForce) {
  const std::vector<KmReference> tre = {{236000, -236000}, {75000, -75000}, {0, 91000}};
  const struct {
    int64_t p, km;
  } cases[] = {{0, 91000},       {74999, 165999}, {75000, 0},
               {235950, 160950}, {236000, 0},     {310000, 74000}};
  for (const auto& c : cases) EXPECT_EQ(kilometric_progressive(tre, c.p), c.km) << c.p;
  EXPECT_EQ(kilometric_progressive({{0, 0}, {0, 0}, {0, 0}}, 4321), 4321);
  EXPECT_EQ(kilometric_progressive({{5000, 100}}, 4999), 4999);  // none in force yet
  // The first reference already holds at 10, so the two empty ones behind it, which also start at
  // 0, are not reached.
  EXPECT_EQ(kilometric_progressive({{0, 91000}, {0, 0}, {0, 0}}, 10), 91010);
}

// The entries are filled against the order of their starts, so taking them in entry order would
// give wrong results. `fine` holds the offset here.
TEST(PlotData, UnsortedReferencesAreTakenByStart) {
  Scenario s = scenario(1000);
  RouteTables& t = s.t;
  t.tabella[voce::progressiva_tre] = {};
  t.tabella[voce::progressiva_tre].inizio = 0;
  t.tabella[voce::progressiva_tre].fine = 5000;
  t.tabella[voce::progressiva_due].inizio = 600;
  t.tabella[voce::progressiva_due].fine = -600;
  const RoutePlotData d = plot(s);
  // The entry left empty also starts at 0, yet the filled one must win: 100 + 5000 = 5100.
  EXPECT_EQ(kilometric_progressive(d.references, 100), 5100);
  EXPECT_EQ(kilometric_progressive(d.references, 700), 100);
}

// The cells cover each way a start and an end can meet or miss each other on a route of 3000 m.
TEST(PlotData, SlowdownsArePairedStartToEnd) {
  Scenario s = scenario(3000);
  RouteTables& t = s.t;
  poni(t, 5, tipo_cella::fine_rallentamento, 10);     // an end with no start: ignored
  poni(t, 11, tipo_cella::inizio_rallentamento, 40);  // 500 m
  poni(t, 21, tipo_cella::fine_rallentamento, 40);    // 1000 m
  poni(t, 31, tipo_cella::inizio_rallentamento, 20);  // start and end in one cell
  // This start, met while the one at 1500 m is still open, closes that one with its single cell,
  // 1500 to 1550.
  poni(t, 41, tipo_cella::inizio_rallentamento, 50);
  poni(t, 51, tipo_cella::fine_rallentamento, 50);
  poni(t, 59, tipo_cella::inizio_rallentamento, 70);  // 2900 m, ends in the margin
  poni(t, 71, tipo_cella::fine_rallentamento, 70);
  // Nothing ends this one, so it is still open after the last cell. It is added then and dropped
  // because it starts at 4000 m.
  poni(t, 81, tipo_cella::inizio_rallentamento, 90);  // wholly in the margin
  const RoutePlotData d = plot(s);
  EXPECT_EQ(d.slowdowns,
            (std::vector<PlotRun>{
                {500, 1000, 40}, {1500, 1550, 20}, {2000, 2500, 50}, {2900, 3000, 70}}));
}

// The same tables are changed in steps and collected again, so each later check builds on the
// changes before it.
TEST(PlotData, StationsEndAtTheFirstEmptyEntryOrCaption) {
  Scenario s = scenario(5000);
  RouteTables& t = s.t;
  for (int e = 1; e <= 3; ++e) {
    t.tabella[e].posizione = 1000 * e;
    t.tabella[e].nome = std::array<const char*, 4>{"", "S1", "S2", "S3"}[e];
  }
  // Entry 4 is empty and ends the list, so this one must not appear although its position is on
  // the route.
  t.tabella[5].nome = "after a gap";
  t.tabella[5].posizione = 100;
  const std::vector<PlotStation> three = {{1, "S1", 1000}, {2, "S2", 2000}, {3, "S3", 3000}};
  RoutePlotData d = plot(s);
  EXPECT_EQ(d.stations, three);

  // Captions may follow the stations directly when a stop covered a caption's cell.
  t.tabella[4].nome = "Km 3";
  // Entry 4 now has a name and would pass as a station at metre 0. The caption cell that points to
  // it is what ends the list.
  poni(t, 30, tipo_cella::cartello, 4);
  d = plot(s);
  EXPECT_EQ(d.stations, three);

  // A station beyond the route length is left out, with the margin.
  t.tabella[3].posizione = 5050;
  d = plot(s);
  EXPECT_EQ(d.stations, (std::vector<PlotStation>{three[0], three[1]}));
}

// Profile cells are counted from 0 here, unlike those of point objects: cells 2 to 4 cover 100 to
// 250 m. The change of kind at cell 5 and the empty cell 6 each end a run.
TEST(PlotData, MontagnaRunsSplitByKindAndGap) {
  Scenario s = scenario(1000);
  RouteTables& t = s.t;
  for (int k : {2, 3, 4}) t.percorso[k].montagna = 1;
  t.percorso[5].montagna = 3;
  t.percorso[7].montagna = 3;
  t.percorso[19].montagna = 1;  // the last cell of the route
  // Cell 20 would start at 1000 m, which is the route length, so it gives no run and does not
  // lengthen the one before.
  t.percorso[20].montagna = 1;  // margin
  const RoutePlotData d = plot(s);
  EXPECT_EQ(d.montagna,
            (std::vector<PlotRun>{{100, 250, 1}, {250, 300, 3}, {350, 400, 3}, {950, 1000, 1}}));
}

TEST(PlotData, ARouteLengthOffTheCellGridEndsInAPartCell) {
  Scenario s = scenario(1020);
  RouteTables& t = s.t;
  t.percorso[20].pendenza = 150;  // +50 per mille over the last 20 m
  const RoutePlotData d = plot(s);
  // The 21 cells have 22 ends: 0 to 1000 m in steps of 50, and then 1020.
  ASSERT_EQ(d.heights.size(), 22u);
  // The part cell counts with its real length: 20 m at 50 per mille rise 1 m, where a full cell
  // would give 2.5.
  EXPECT_NEAR(d.heights.back(), 1.0, 1e-12);
  EXPECT_EQ(d.gradients.back().fine, 1020);
}

// Each case damages a fresh scenario in one way and looks for a part of the message, so that the
// reason is tested as well as the refusal.
TEST(PlotData, TablesThatCannotGiveAPictureAreRefusedWithTheReason) {
  const struct {
    const char* what;
    std::function<void(Scenario&)> damage;
    const char* message;
  } cases[] = {
      {"no route length", [](Scenario& s) { s.t.tabella[voce::treno].fine = 0; },
       "route length (0 m)"},
      {"negative length", [](Scenario& s) { s.t.tabella[voce::treno].fine = -50; },
       "route length (-50 m)"},
      {"length too large", [](Scenario& s) { s.t.tabella[voce::treno].fine = 1000001; },
       "route length (1000001 m)"},
      {"no cells",
       [](Scenario& s) {
         s.t.percorso.clear();
         s.t.percorso_creato = false;
       },
       "route cells do not reach"},
      {"cells too short", [](Scenario& s) { s.t.percorso.resize(20); }, "route cells do not reach"},
      {"no geometry", [](Scenario& s) { s.punti.clear(); }, "no plan-view geometry"},
      {"geometry too short", [](Scenario& s) { s.punti.resize(1500); }, "no plan-view geometry"},
      {"empty point", [](Scenario& s) { s.punti[777].tipo = TipoValore::vuoto; },
       "no point at route metre 777"},
      {"not a number",
       [](Scenario& s) { s.punti[42].y = std::numeric_limits<double>::quiet_NaN(); },
       "unusable point at route metre 42"},
      {"infinite", [](Scenario& s) { s.punti[0].x = std::numeric_limits<double>::infinity(); },
       "unusable point at route metre 0"},
  };
  for (const auto& c : cases) {
    Scenario s = scenario(2000);
    c.damage(s);
    try {
      plot(s);
      // Reached only when nothing was thrown. It records the failure without stopping, so the
      // remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const PlotError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
  // Points in the margin may be empty or anything: they are not drawn.
  Scenario s = scenario(2000);
  // Index 2001 is the first point past the route, so this tests the exact limit of the check.
  s.punti[2001].x = std::numeric_limits<double>::quiet_NaN();
  EXPECT_NO_THROW(plot(s));
}

}  // namespace
}  // namespace compila
