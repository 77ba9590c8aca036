#include "inspect/route_view.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "inspect/route_plot_data.h"
#include "inspect/route_view_assets.h"
#include "inspect/route_view_data.h"
#include "testing/route_plot_fixture.h"

namespace compila {
namespace {

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The text of the script element with this id.
std::string block(const std::string& page, const std::string& id) {
  const std::string open = "<script type=\"application/json\" id=\"" + id + "\">";
  const size_t start = page.find(open);
  if (start == std::string::npos) return "";
  const size_t from = start + open.size();
  return page.substr(from, page.find("</script>", from) - from);
}

class RouteView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tables = new RouteTables(plot_test::compiled_fixture());
    page = new std::string(route_view_html(*tables));
  }
  static void TearDownTestSuite() {
    delete tables;
    delete page;
  }
  static RouteTables* tables;
  static std::string* page;
};
RouteTables* RouteView::tables = nullptr;
std::string* RouteView::page = nullptr;

TEST_F(RouteView, IsOnePageThatAsksForNothing) {
  EXPECT_EQ(page->rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page->find("<title>Linea_Prova, train PR 1</title>"), std::string::npos);
  // Seven script elements: five of data (the drawing, the cells, the table, where the texts
  // wrote them and whether the page is served), the libraries and the viewer.
  EXPECT_EQ(count(*page, "<script"), 7u);
  EXPECT_EQ(count(*page, "</script>"), 7u);
  EXPECT_EQ(count(*page, "</style>"), 1u);
  // Nothing is loaded from anywhere: no source or link attribute, and a policy that forbids it.
  EXPECT_FALSE(std::regex_search(*page, std::regex("\\s(src|href)\\s*=")));
  EXPECT_NE(page->find("content=\"default-src 'none';"), std::string::npos);
  for (const char* place : {"@TITLE@", "@POLICY@", "@STYLE@", "@DATA@", "@CELLS@", "@TABLE@",
                            "@SOURCES@", "@LIVE@", "@LIBRARIES@", "@SCRIPT@"}) {
    EXPECT_EQ(page->find(place), std::string::npos) << place;
  }
}

// A served page may ask its own server and nothing else; it carries where the texts wrote
// each record, where a page from a file carries nothing of the kind.
TEST_F(RouteView, AServedPageMayAskItsOwnServerAlone) {
  EXPECT_EQ(block(*page, "route-sources"), "null");
  EXPECT_EQ(block(*page, "route-live"), "false");
  EXPECT_EQ(page->find("connect-src"), std::string::npos);
  const std::string served = route_view_html(*tables, {"{\"files\":[]}", true});
  EXPECT_NE(served.find("content=\"default-src 'none'; script-src 'unsafe-inline'; style-src "
                        "'unsafe-inline'; img-src data:; connect-src 'self'\">"),
            std::string::npos);
  EXPECT_EQ(block(served, "route-sources"), "{\"files\":[]}");
  EXPECT_EQ(block(served, "route-live"), "true");
}

TEST_F(RouteView, KeepsTheLicenceOfEveryLibrary) {
  const std::string libraries(route_view_libraries());
  for (const char* module : {"d3-dispatch", "d3-selection", "d3-color", "d3-interpolate", "d3-ease",
                             "d3-timer", "d3-transition", "d3-drag", "d3-zoom"}) {
    EXPECT_NE(libraries.find(std::string("/*! ") + module + " 3."), std::string::npos) << module;
  }
  // Eight ISC licences, and d3-ease's BSD licence that keeps Robert Penner's notice.
  EXPECT_EQ(count(*page, "Permission to use, copy, modify, and/or distribute this software"), 8u);
  EXPECT_NE(page->find("/*! d3-ease 3.0.2, licence BSD-3-Clause:\nCopyright 2010-2026 Mike "
                       "Bostock\nCopyright 2001 Robert Penner"),
            std::string::npos);
  EXPECT_NE(page->find(std::string(route_view_script())), std::string::npos);
}

TEST_F(RouteView, CarriesTheCellsAndTheTableAsDumpShowsThem) {
  const nlohmann::json cells = nlohmann::json::parse(block(*page, "route-cells"));
  ASSERT_EQ(cells["cells"].size(), tables->percorso.size());
  // The sign at 4000 m, whose caption is entry 80: the post there reads 95+000.
  EXPECT_EQ(cells["cells"][81].dump(),
            "{\"aderenza\":100,\"cell\":81,\"decoded\":\"caption entry "
            "80\",\"gradient\":6,\"kind\":\"sign\",\"km\":\"95+000\","
            "\"montagna\":0,\"pendenza\":106,\"position\":4000,\"preavviso\":0,\"speed_kmh\":100,"
            "\"tempo\":0,\"tipo\":14,"
            "\"valore_1\":80,\"valore_2\":0,\"valore_3\":0,\"valore_4\":0,\"velocita\":20}");
  const nlohmann::json table = nlohmann::json::parse(block(*page, "route-table"));
  ASSERT_EQ(table["entries"].size(), 87u);
  EXPECT_EQ(table["entries"][80]["nome"], "Km 95 (prova)");
  EXPECT_EQ(table["entries"][80]["role"], "caption");
}

TEST_F(RouteView, CarriesStationsCaptionsAndReferences) {
  const std::string data = block(*page, "route-data");
  // A name's '<' cannot end the script element early.
  EXPECT_NE(
      data.find(
          "{\"entry\":1,\"name\":\"Alpha & \\u003cBeta>\",\"position\":300,\"time\":\"13:41:00\"}"),
      std::string::npos);
  EXPECT_NE(data.find("\"name\":\"Zeta\xC3\xA8\""), std::string::npos);
  const nlohmann::json d = nlohmann::json::parse(data);
  EXPECT_EQ(d["line"], "Linea_Prova");
  EXPECT_EQ(d["length"], 20000);
  EXPECT_EQ(d["references"].dump(), "[[12000,-12000],[0,91000],[0,0]]");
  EXPECT_EQ(d["captions"].dump(),
            "[{\"cell\":81,\"entry\":80,\"name\":\"Km 95 (prova)\",\"position\":4000}]");
  EXPECT_EQ(d["stations"].size(), 5u);
  EXPECT_EQ(d["slowdowns"].dump(), "[[8000,8400,30],[15200,15800,60]]");
  // The track keeps its ends and enough points to follow the curves within a quarter metre.
  const nlohmann::json& m = d["track"]["m"];
  EXPECT_EQ(m.front(), 0);
  EXPECT_EQ(m.back(), 20000);
  EXPECT_EQ(d["track"]["x"].size(), m.size());
  EXPECT_GT(m.size(), 10u);
  EXPECT_LT(m.size(), 2000u);
}

TEST(RouteViewHtml, JsonForHtmlHidesEveryLessThanSign) {
  EXPECT_EQ(json_per_html("{\"a\":\"</script><!--\"}"), "{\"a\":\"\\u003c/script>\\u003c!--\"}");
  EXPECT_EQ(nlohmann::json::parse(json_per_html("[\"<b>\"]"))[0], "<b>");
}

TEST(RouteViewHtml, TablesThatCannotBeDrawnGiveNoPage) {
  RouteTables t;
  EXPECT_THROW(route_view_html(t), PlotError);
}

}  // namespace
}  // namespace compila
