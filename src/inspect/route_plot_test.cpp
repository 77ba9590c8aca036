/*
 * Checks the route picture by rendering SVG from compiled tables, parsing it back as XML and
 * reading counts, texts, coordinates and the plan's transform out of the nodes. The fixture
 * compiles and renders one small route once for the suite and parses that text again for each
 * test, so its tests share the bytes but not the node tree. The windowed picture, the reading of
 * typed places and the built-in scenario compile their own tables. Much of the expected data
 * follows from a 20000 m route whose kilometres start at 91 and restart from 0 at 12000 m.
 */
#include "inspect/route_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "compiler/geometry.h"
#include "testing/geometry_file.h"
#include "testing/memory_file_system.h"
#include "testing/route_plot_fixture.h"
#include "testing/svg_xml.h"

namespace compila {
namespace {

using xml_test::Node;

// Stream extraction skips the blanks between pairs such as "0.00,1.50 7.00,2.25". The loop ends at
// the first read that fails, so the check for end of input afterwards tells a complete list from
// one broken off by a malformed number.
std::vector<PlotPoint> points_of(const std::string& text) {
  std::vector<PlotPoint> out;
  std::istringstream in(text);
  // The classic locale keeps '.' as the decimal point whatever the global locale is.
  in.imbue(std::locale::classic());
  PlotPoint p;
  char comma = 0;
  while (in >> p.x >> comma >> p.y) {
    EXPECT_EQ(comma, ',');
    out.push_back(p);
  }
  EXPECT_TRUE(in.eof()) << "points end in '" << text.substr(text.size() - 20) << "'";
  return out;
}

std::vector<std::string> texts(const std::vector<const Node*>& nodes) {
  std::vector<std::string> out;
  for (const Node* n : nodes) out.push_back(n->text);
  return out;
}

// Projects p on the line through a and b and clamps the foot to the segment. For p (5,3), a (0,0)
// and b (4,0), u is 20/16, clamped to 1, and the result is the distance to b, hypot(1,3), about
// 3.16. A segment of zero length takes u as 0 and measures to a, which avoids a division by zero.
double to_segment(const PlotPoint& p, const PlotPoint& a, const PlotPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  const double u =
      len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - u * dx, p.y - a.y - u * dy);
}

class RoutePicture : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The tests treat the tables and the text as
  // read-only; one that needs altered tables copies them first.
  static void SetUpTestSuite() {
    tables_ = new RouteTables(plot_test::compiled_fixture());
    svg_ = new std::string(route_plot_svg(*tables_));
  }
  static void TearDownTestSuite() {
    delete tables_;
    delete svg_;
  }
  // A skip or a fatal failure here keeps the test body from running, so no body starts with root
  // still unset.
  void SetUp() override {
    COMPILA_SKIP_WITHOUT_XML_PARSER();
    ASSERT_EQ(tables_->codice_errore, 0);
    root = xml_test::parse(*svg_);
  }
  // Falls back to the root after recording the failure, so a missing panel ends in failed checks
  // and not in a null dereference.
  const Node& panel(const char* id) const {
    const Node* n = root->by_id(id);
    EXPECT_NE(n, nullptr) << id;
    return n != nullptr ? *n : *root;
  }

  static RouteTables* tables_;
  static std::string* svg_;
  std::unique_ptr<Node> root;
};
RouteTables* RoutePicture::tables_ = nullptr;
std::string* RoutePicture::svg_ = nullptr;

TEST_F(RoutePicture, IsAnSvgDocumentOfFixedSizeWithRealText) {
  EXPECT_EQ(root->name, "svg");
  EXPECT_EQ(root->attr("width"), "1600.00");
  EXPECT_EQ(root->attr("height"), "1700.00");
  EXPECT_EQ(root->attr("font-family"), "sans-serif");
  std::vector<const Node*> legend;
  panel("legend").collect([](const Node& n) { return n.name == "text"; }, legend);
  const auto words = texts(legend);
  for (const char* entry : {"signal", "station", "montagna span", "speed limit, km/h",
                            "gradient, \xE2\x80\xB0 (per mille)", "slowdown, with its speed"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), entry), words.end()) << entry;
  }
  std::vector<const Node*> title;
  root->collect([](const Node& n) { return n.name == "title"; }, title);
  // Fatal, because title[0] is read next.
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0]->text, "Linea_Prova, train PR 1");
}

TEST_F(RoutePicture, NamesEveryStationInBothPanelsAndMarksEverySignal) {
  // The ampersand, angle brackets, quotes and the UTF-8 è have to survive escaping: the parser
  // must give back exactly these names, in route order.
  const std::vector<std::string> names = {"Alpha & <Beta>", "Gamma \"Sud\"", "Bivio Delta",
                                          "Epsilon", "Zeta\xC3\xA8"};
  EXPECT_EQ(texts(panel("plan").by_class("station-name")), names);
  EXPECT_EQ(texts(panel("profile").by_class("station-name")), names);
  EXPECT_EQ(panel("plan").by_class("station").size(), 5u);
  // The whole picture and the plan's signal group give the same count, so the class "signal"
  // belongs to the plan alone; the profile's row uses "signal-mark".
  EXPECT_EQ(root->by_class("signal").size(), 6u);
  EXPECT_EQ(panel("plan-signals").by_class("signal").size(), 6u);
  EXPECT_EQ(root->by_class("stop").size(), 4u);
  EXPECT_EQ(root->by_class("board").size(), 1u);
  EXPECT_EQ(root->by_class("montagna").size(), 1u);
  EXPECT_EQ(root->by_class("slowdown").size(), 2u);
  EXPECT_EQ(texts(root->by_class("slowdown-speed")),
            (std::vector<std::string>{"30 km/h", "60 km/h"}));
  // Only the presence of these texts is checked, not their order or number. A rising gradient
  // carries an explicit plus sign.
  const auto gradients = texts(root->by_class("gradient"));
  for (const char* g : {"0", "+6", "-4", "+12"}) {
    EXPECT_NE(std::find(gradients.begin(), gradients.end(), g), gradients.end()) << g;
  }
}

TEST_F(RoutePicture, PlanViewIsTheWholeTrackAtOneScaleWithinAPixelOfIt) {
  const auto tracks = panel("plan-track").by_class("track");
  ASSERT_EQ(tracks.size(), 1u);
  // The points are in metres of the track's own plane; the group's transform turns them into page
  // units. That is why they can be compared directly with the compiled points.
  const std::vector<PlotPoint> drawn = points_of(tracks[0]->attr("points"));
  ASSERT_GE(drawn.size(), 10u);
  EXPECT_LT(drawn.size(), 3000u);

  const std::vector<PuntoTracciato> punti = tabella_punti(tables_->piano_tracciato);
  // The box starts inside out, so the first point sets all four sides.
  PlotBox box{1e300, 1e300, -1e300, -1e300};
  for (int m = 0; m <= 20000; ++m) {
    const PuntoTracciato& p = punti[m];
    box = {std::min(box.min_x, p.x), std::min(box.min_y, p.y), std::max(box.max_x, p.x),
           std::max(box.max_y, p.y)};
  }
  PlotBox extent{1e300, 1e300, -1e300, -1e300};
  for (const PlotPoint& p : drawn) {
    extent = {std::min(extent.min_x, p.x), std::min(extent.min_y, p.y), std::max(extent.max_x, p.x),
              std::max(extent.max_y, p.y)};
  }
  // Leaving out points may trim an extreme of the track, but by no more than a metre. The two ends
  // have to match far more closely, to half a centimetre.
  EXPECT_NEAR(extent.min_x, box.min_x, 1.0);
  EXPECT_NEAR(extent.min_y, box.min_y, 1.0);
  EXPECT_NEAR(extent.max_x, box.max_x, 1.0);
  EXPECT_NEAR(extent.max_y, box.max_y, 1.0);
  EXPECT_NEAR(drawn.front().x, 0.0, 0.005);
  EXPECT_NEAR(drawn.back().x, punti[20000].x, 0.005);  // ends at the route length
  EXPECT_NEAR(drawn.back().y, punti[20000].y, 0.005);

  // matrix(s·cos s·sin s·sin -s·cos tx ty): turned, one scale on both axes, y upwards.
  std::string matrix = panel("plan-track").attr("transform");
  ASSERT_EQ(matrix.rfind("matrix(", 0), 0u);
  // Drops the seven characters of "matrix(" so that the stream starts at the first number.
  std::istringstream in(matrix.substr(7));
  in.imbue(std::locale::classic());
  double a, b, c, d, tx, ty;
  in >> a >> b >> c >> d >> tx >> ty;
  EXPECT_NEAR(d, -a, 1e-8);
  EXPECT_NEAR(b, c, 1e-8);
  // With a = s·cos and b = s·sin, the hypotenuse is s itself: the page units that one metre takes.
  const double scale = std::hypot(a, b);
  // The track lies along the sheet: it fills the frame's width and stays inside the frame.
  double px_min_x = 1e300, px_max_x = -1e300, px_min_y = 1e300, px_max_y = -1e300;
  for (const PlotPoint& p : drawn) {
    // Applies the matrix as SVG does: a and c give x, b and d give y, and then the shift is added.
    const double x = a * p.x + c * p.y + tx, y = b * p.x + d * p.y + ty;
    px_min_x = std::min(px_min_x, x);
    px_max_x = std::max(px_max_x, x);
    px_min_y = std::min(px_min_y, y);
    px_max_y = std::max(px_max_y, y);
  }
  EXPECT_GE(px_min_x, 40.0);
  EXPECT_LE(px_max_x, 1560.0);
  EXPECT_GE(px_min_y, 70.0);
  EXPECT_LE(px_max_y, 900.0);
  // One scale serves both axes, so the track may be limited by the frame's width or by its height;
  // filling either of them is enough.
  EXPECT_TRUE(px_max_x - px_min_x > 1400.0 || px_max_y - px_min_y > 500.0);
  // The shift tx is left out because it moves both ends alike.
  EXPECT_LT(a * drawn.front().x + c * drawn.front().y, a * drawn.back().x + c * drawn.back().y)
      << "the start is on the left";

  // No metre of the track lies visibly off the drawn line: well under a pixel.
  double worst = 0.0;
  // Every seventh metre is enough of a sample and keeps the search over all segments short; the
  // last one tried is 19999.
  for (int m = 0; m <= 20000; m += 7) {
    const PlotPoint p{punti[m].x, punti[m].y};
    double nearest = 1e300;
    for (size_t i = 0; i + 1 < drawn.size(); ++i) {
      nearest = std::min(nearest, to_segment(p, drawn[i], drawn[i + 1]));
    }
    worst = std::max(worst, nearest);
  }
  // The distance is in metres, and the scale turns it into page units.
  EXPECT_LT(worst * scale, 0.25);
}

TEST_F(RoutePicture, KilometreAxisFollowsTheReferences) {
  const auto km = texts(panel("profile-km").by_class("km"));
  ASSERT_GE(km.size(), 4u);
  // Metre 0 is km 91, so 102 stands at 11000 m. Km 103 would fall at 12000 m, where the count
  // starts again from 0.
  EXPECT_EQ(km.front(), "91");
  EXPECT_EQ(km.back(), "8");  // 20000 m, 8000 m after the restart at 12000
  EXPECT_NE(std::find(km.begin(), km.end(), "102"), km.end());
  EXPECT_NE(std::find(km.begin(), km.end(), "0"), km.end());
  EXPECT_EQ(std::find(km.begin(), km.end(), "103"), km.end());  // no km 103: it restarts
  EXPECT_EQ(root->by_class("section-start").size(), 1u);
}

TEST_F(RoutePicture, TheProfileHasARowOfSignalsAndKeepsItsLabelsApart) {
  EXPECT_EQ(panel("profile-signals").by_class("signal-mark").size(), 6u);
  // A slowdown's speed stands above its hatching, not on it.
  const auto rects = root->by_class("slowdown");
  const auto speeds = root->by_class("slowdown-speed");
  ASSERT_EQ(rects.size(), speeds.size());
  for (size_t i = 0; i < rects.size(); ++i) {
    // SVG's y grows downwards, so the smaller value is the higher place.
    EXPECT_LT(std::stod(speeds[i]->attr("y")), std::stod(rects[i]->attr("y"))) << i;
  }
}

TEST(RoutePictureWindow, DrawsOnlyTheStretchAskedFor) {
  COMPILA_SKIP_WITHOUT_XML_PARSER();
  // This test is outside the fixture because it needs a picture of its own window, so it repeats
  // the check for a parser and compiles the tables itself.
  const RouteTables t = plot_test::compiled_fixture();
  const auto root = xml_test::parse(route_plot_svg(t, PlotWindow{5000, 15000}));
  const auto panel = [&](const char* id) -> const xml_test::Node& { return *root->by_id(id); };
  EXPECT_EQ(texts(panel("plan").by_class("station-name")),
            (std::vector<std::string>{"Bivio Delta", "Epsilon"}));
  EXPECT_EQ(texts(panel("profile").by_class("station-name")),
            (std::vector<std::string>{"Bivio Delta", "Epsilon"}));
  EXPECT_EQ(panel("plan-signals").by_class("signal").size(), 2u);  // at 6200 and 11000 m
  EXPECT_EQ(texts(root->by_class("slowdown-speed")), (std::vector<std::string>{"30 km/h"}));
  const auto km = texts(panel("profile-km").by_class("km"));
  ASSERT_GE(km.size(), 3u);
  EXPECT_EQ(km.front(), "96");  // 5000 m
  EXPECT_EQ(km.back(), "3");    // 15000 m, 3000 m after the restart at 12000
  // A window that ends before it starts is refused, and so is one that reaches a single metre past
  // the 20000 m route.
  EXPECT_THROW(route_plot_svg(t, PlotWindow{15000, 5000}), PlotError);
  EXPECT_THROW(route_plot_svg(t, PlotWindow{0, 20001}), PlotError);
}

TEST(RoutePictureWindow, PlacesAreKilometresOrProgressives) {
  const RoutePlotData d = collect_plot_data(plot_test::compiled_fixture());
  // Text without a plus sign counts kilometres from the start of the route; text with one is read
  // against the kilometre references. Thus 102+999 is 102999 - 91000 = 11999, while 0+000 lies
  // after the restart, at 12000, the same metre as plain "12".
  const struct {
    const char* text;
    int32_t metre;
  } places[] = {{"0", 0},      {"12", 12000},      {"12.5", 12500},  {"0.05", 50},    {"20", 20000},
                {"91+000", 0}, {"102+999", 11999}, {"0+000", 12000}, {"8+000", 20000}};
  for (const auto& p : places) EXPECT_EQ(place_on_route(d, p.text), p.metre) << p.text;
  // 9+000 would need metre 21000 after the restart, and before it the count runs only from 91 to
  // 102, so no stretch holds it.
  const struct {
    const char* text;
    const char* message;
  } refused[] = {
      {"20.001", "km 20.001 is past the end of the route (20000 m)"},
      {"9+000", "the progressive 9+000 is not on the route"},
      {"12,5",
       "'12,5' is neither kilometres of route (20, 20.5) nor a kilometric progressive "
       "(117+800)"},
      {"", "'' is neither kilometres of route (20, 20.5) nor a kilometric progressive (117+800)"},
  };
  for (const auto& r : refused) {
    try {
      place_on_route(d, r.text);
      // Reached only when the call above did not throw.
      ADD_FAILURE() << r.text;
    } catch (const PlotError& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
}

TEST_F(RoutePicture, SameTablesGiveTheSameBytesWhateverTheLocale) {
  EXPECT_EQ(route_plot_svg(*tables_), *svg_);
  EXPECT_EQ(route_plot_svg(collect_plot_data(*tables_)), *svg_);
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the facet, so nothing deletes it here. The call returns the
  // former global locale, kept for putting back.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
  const std::string again = route_plot_svg(*tables_);
  // Restored before the comparison, so that the later tests run under the former locale whatever
  // the outcome.
  std::locale::global(before);
  EXPECT_EQ(again, *svg_);
}

TEST_F(RoutePicture, IsWrittenWholeOrNotAtAll) {
  MemoryFileSystem fs;
  write_route_plot(fs, "out/route.svg", *tables_);
  EXPECT_EQ(fs.files.at("out/route.svg"), *svg_);

  // A scenario read back from a damaged geometry file: its points with a hole.
  RouteTables damaged = *tables_;
  // The points have to be read out before the plan is emptied on the next line; from there on the
  // damaged track is passed separately.
  std::vector<PuntoTracciato> punti = tabella_punti(damaged.piano_tracciato);
  damaged.piano_tracciato = PianoTracciato{};
  punti[100].tipo = TipoValore::vuoto;
  const auto track = test::track_of(punti, damaged.tabella[voce::treno].fine);
  // An existing file shows that a refused picture leaves the earlier content in place.
  fs.files["out/old.svg"] = "old picture";
  EXPECT_THROW(write_route_plot(fs, "out/old.svg", collect_plot_data(damaged, track)), PlotError);
  EXPECT_EQ(fs.files.at("out/old.svg"), "old picture");
  EXPECT_EQ(fs.replaced.size(), 1u);  // the damaged tables never reached the file system
}

// The built-in scenario: its stations, signals and slowdowns all appear.
TEST(RoutePictureBuiltIn, ShowsEveryStationSignalAndSlowdown) {
  if (!plot_test::builtin_is_complete()) GTEST_SKIP() << "the built-in line is not in yet";
  COMPILA_SKIP_WITHOUT_XML_PARSER();
  const RouteTables t = plot_test::compiled_builtin();
  ASSERT_EQ(t.codice_errore, 0);
  const std::string svg = route_plot_svg(t);
  const auto root = xml_test::parse(svg);
  EXPECT_EQ(root->by_id("plan")->by_class("station-name").size(), 65u);
  EXPECT_EQ(root->by_id("profile")->by_class("station-name").size(), 65u);
  EXPECT_EQ(root->by_class("signal").size(), 141u);
  EXPECT_EQ(root->by_class("slowdown").size(), 2u);
  EXPECT_EQ(root->by_class("slowdown-speed").size(), 2u);
  // Access through at() throws when no track was drawn, where plain indexing would be undefined.
  const auto track = points_of(root->by_class("track").at(0)->attr("points"));
  EXPECT_LT(track.size(), 10000u);
  EXPECT_EQ(route_plot_svg(t), svg);
}

// The fastest run of the railway model is drawn over the limits, from the first stop to the
// last, and every finding is marked where it lies with its code and its message.
TEST_F(RoutePicture, DrawsTheFastestRunAndMarksTheRailwayFindings) {
  // In the collected run x is the place in metres and y the speed in km/h, so the run starts from
  // rest at the first stop.
  const RoutePlotData d = collect_plot_data(*tables_);
  ASSERT_GE(d.fastest.size(), 2u);
  EXPECT_EQ(d.fastest.front().x, 600.0);  // Alpha's stop
  EXPECT_EQ(d.fastest.front().y, 0.0);
  EXPECT_EQ(d.fastest.back().x, 19800.0);  // Zeta's stop
  std::vector<std::string> findings;
  for (const PlotFinding& f : d.findings) {
    findings.push_back(f.code + " at " + std::to_string(f.posizione));
  }
  // The fixture's limit changes at 6000 and 10000 m where it has no board, signal or station,
  // and runs its class 5 curve (bound 115 km/h) at 120 km/h.
  EXPECT_EQ(findings,
            (std::vector<std::string>{"limit-without-board at 6000", "limit-without-board at 10000",
                                      "curve-speed at 13000"}));
  EXPECT_EQ(panel("profile-speed").by_class("fastest-run").size(), 1u);
  const auto marks = panel("profile-speed").by_class("finding");
  // Fatal, because marks[2], the curve finding, is read below.
  ASSERT_EQ(marks.size(), 3u);
  std::vector<const Node*> desc;
  marks[2]->collect([](const Node& n) { return n.name == "desc"; }, desc);
  ASSERT_EQ(desc.size(), 1u);
  // The first 39 characters cover the code and the limit and end inside the next word, so the rest
  // of the message may be reworded freely.
  EXPECT_EQ(desc[0]->text.substr(0, 39), "curve-speed: a limit of 120 km/h runs t");
}

}  // namespace
}  // namespace compila
