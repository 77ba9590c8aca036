/*
 * Runs one line text and one train text through the three functions of the header and compares the
 * results with literal values. The three tests share these texts, so an inserted or moved line
 * shifts the line numbers expected in each of them. The route length of 10000 given to the calls
 * matches the one written in the line text, and it ends the last gradient and the last speed
 * limit.
 */
#include "inspect/route_view_sources.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

const std::vector<ViewSource> kTexts = {
    {"V_linea.txt", "/texts/V_linea.txt", SourceText::line,
     "[generale]\r\n"
     "lunghezza percorso,    10000\r\n"
     "[curve]\r\n"
     "curvad4,   2000,   500\r\n"
     "curvaS6,   3000,   100\r\n"
     "pendenza,   1000,   6\r\n"
     "-- a comment, 4000, 5\r\n"
     "pendenza,   5000,  -3\r\n"
     "montagna,   6000,  6500,  11\r\n"
     "cartello_indicatore,  7000,   (PONTE     )(ZEMBRIOLA)\r\n"
     "[fine]\r\n"},
    {"V_R 1-.txt", "", SourceText::train,
     "[generale]\r\n"
     "velocita,    0,   100\r\n"
     "stazione,  1000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n"
     "rallentamento,   4000,    50,  300, 0,  1,  50\r\n"
     "velocita,    8000,   60\r\n"
     "[fine]\r\n"},
};

TEST(RouteViewSources, EveryPlacedRecordWithItsLineAndStretch) {
  std::vector<std::tuple<size_t, int, std::string, int64_t, int64_t>> got;
  for (const PlacedRecord& r : placed_records(kTexts, 10000)) {
    got.emplace_back(r.file, r.line, std::string(r.kind->name), r.from, r.to);
  }
  using R = std::tuple<size_t, int, std::string, int64_t, int64_t>;
  // A curve's second number is a length, 2000 + 500 = 2500, while the montagna's is already the
  // end, 6500. The slowdown has its length in third place, so 4000 + 300 = 4300.
  EXPECT_EQ(got, (std::vector<R>{
                     R{0, 4, "curve", 2000, 2500},
                     R{0, 5, "curve", 3000, 3100},
                     R{0, 6, "gradient", 1000, 5000},  // held up to the next gradient
                     R{0, 8, "gradient", 5000, 10000},
                     R{0, 9, "montagna span", 6000, 6500},
                     R{0, 10, "sign caption", 7000, 7000},
                     R{1, 2, "speed limit", 0, 8000},
                     R{1, 3, "station", 1000, 1000},
                     R{1, 4, "slowdown", 4000, 4300},
                     R{1, 5, "speed limit", 8000, 10000},
                 }));
}

TEST(RouteViewSources, TheJsonOfTheFilesRecordsCurvesAndOrigins) {
  std::vector<CellOrigin> origins(30);
  origins[21] = {StatusSource::treno, 3};
  origins[25] = {StatusSource::finishing, 0};
  EXPECT_EQ(route_view_sources_json(kTexts, 10000, origins),
            "{\"files\":[{\"name\":\"V_linea.txt\",\"path\":\"/texts/V_linea.txt\"},"
            "{\"name\":\"V_R 1-.txt\",\"path\":\"\"}],"
            "\"records\":[[0,4,\"curve\",2000,2500],[0,5,\"curve\",3000,3100],"
            "[0,6,\"gradient\",1000,5000],[0,8,\"gradient\",5000,10000],"
            "[0,9,\"montagna span\",6000,6500],[0,10,\"sign caption\",7000,7000],"
            "[1,2,\"speed limit\",0,8000],[1,3,\"station\",1000,1000],"
            "[1,4,\"slowdown\",4000,4300],[1,5,\"speed limit\",8000,10000]],"
            "\"curves\":[[2000,500,\"right\",4,1000,0,4],[3000,100,\"left\",6,333,0,5]],"
            "\"origins\":[[21,1,3]]}");
}

TEST(RouteViewSources, ALineStandsForItsRecordOrTheNearestBefore) {
  const struct {
    size_t file;
    int line;
    int64_t position;
  } cases[] = {{0, 4, 2000}, {0, 7, 1000}, {0, 10, 7000}, {0, 11, 7000},
               {0, 2, -1},   {1, 3, 1000}, {1, 1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(position_of_line(kTexts, 10000, c.file, c.line), c.position)
        << c.file << ":" << c.line;
  }
}

}  // namespace
}  // namespace compila
