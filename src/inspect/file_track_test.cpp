#include "inspect/file_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "compiler/geometry.h"
#include "output/geometry_writer.h"
#include "scenario/binary_format.h"

namespace compila {
namespace {

RouteTables curved_plan(int32_t last_one) {
  RouteTables t;
  t.lunghezza_estesa = last_one;
  new_track(t);
  seed_track(t);
  int32_t i = 2;
  EXPECT_TRUE(follow_curve(t, i, 300, 700, 0.002));
  complete_track(t, i);
  return t;
}

std::string file_of(const RouteTables& t) {
  StringSink sink;
  write_track(sink, t);
  return sink.bytes;
}

std::shared_ptr<ByteSource> source(std::string bytes) {
  return std::make_shared<HeldBytesSource>(std::move(bytes));
}

TEST(FileTrack, ReadsStretchesAsTheDecoderGivesThePoints) {
  const std::string bytes = file_of(curved_plan(3000));
  const std::vector<TrackPoint> decoded = track_points(decode_track(bytes));
  const FileTrack track(source(bytes), 2990);
  EXPECT_EQ(track.points(), 3001u);
  EXPECT_FALSE(track.fault().has_value());
  for (const auto& [from, size] : {std::pair{0, 2}, std::pair{1, 300}, std::pair{255, 3},
                                   std::pair{512, 256}, std::pair{900, 2091}}) {
    std::vector<PlotPoint> out(static_cast<size_t>(size));
    track.read(from, out);
    for (size_t k = 0; k < out.size(); ++k) {
      const TrackPoint& p = decoded[static_cast<size_t>(from) + k];
      ASSERT_EQ(std::memcmp(&out[k].x, &p.x, sizeof p.x), 0) << from + static_cast<int>(k);
      ASSERT_EQ(std::memcmp(&out[k].y, &p.y, sizeof p.y), 0) << from + static_cast<int>(k);
    }
  }
  // The box of the points walked: the seed starts at the origin heading along +y.
  EXPECT_EQ(track.min_x(), 0.0);
  EXPECT_EQ(track.min_y(), 0.0);
  EXPECT_GT(track.max_x(), 100.0);
}

// A geometry file of five points laid out by hand: every x value, then every y value.
std::string five_points(const std::vector<double>& xs, const std::vector<double>& ys,
                        bool last_empty) {
  std::string bytes;
  char element[kMaxValueBytes];
  for (const std::vector<double>* half : {&xs, &ys}) {
    for (size_t m = 0; m < half->size(); ++m) {
      const ValueType tipo = last_empty && m + 1 == half->size() ? ValueType::empty
                             : m < 2                             ? ValueType::integer
                                                                 : ValueType::real;
      bytes.append(element, encode_track_value(element, tipo, (*half)[m]));
    }
  }
  return bytes;
}

// The first fault up to the walked point is told, whichever half holds it.
TEST(FileTrack, TellsTheFirstPointNoPictureCanDraw) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<double> xs, ys;
    bool last_empty;
    int32_t last;
    bool has_fault;
    int32_t m;
    bool empty;
  };
  const Case cases[] = {
      {"every point drawable", {0, 0, 0.5, 1, 1.5}, {0, 1, 2, 3, 4}, false, 4, false, 0, false},
      {"a y that is not a number",
       {0, 0, 0.5, 1, 1.5},
       {0, 1, 2, nan, 4},
       false,
       4,
       true,
       3,
       false},
      {"the y half's fault comes first",
       {0, 0, 2e9, 1, 1.5},
       {0, 1, nan, 3, 4},
       false,
       4,
       true,
       2,
       false},
      {"a y before an x", {0, 0, 0.5, -2e9, 1.5}, {0, 1, nan, 3, 4}, false, 4, true, 2, false},
      {"an x before a y", {0, 0, inf, 1, 1.5}, {0, 1, 2, nan, 4}, false, 4, true, 2, false},
      {"an empty point", {0, 0, 0.5, 1, 0}, {0, 1, 2, 3, 0}, true, 4, true, 4, true},
      {"faults past the route", {0, 0, 0.5, 1, 0}, {0, 1, 2, nan, 0}, true, 2, false, 0, false},
  };
  for (const Case& c : cases) {
    const FileTrack track(source(five_points(c.xs, c.ys, c.last_empty)), c.last);
    EXPECT_EQ(track.points(), 5u) << c.what;
    ASSERT_EQ(track.fault().has_value(), c.has_fault) << c.what;
    if (c.has_fault) {
      EXPECT_EQ(track.fault()->m, c.m) << c.what;
      EXPECT_EQ(track.fault()->empty, c.empty) << c.what;
    }
  }
}

TEST(FileTrack, RefusesADamagedFileAsTheDecoderDoes) {
  std::string bytes = file_of(curved_plan(1200));
  bytes.pop_back();
  std::string expected;
  try {
    decode_track(bytes);
  } catch (const BinaryFormatError& e) {
    expected = e.what();
  }
  ASSERT_FALSE(expected.empty());
  try {
    FileTrack track(source(bytes), 500);
    FAIL() << "a cut file was read";
  } catch (const BinaryFormatError& e) {
    EXPECT_EQ(std::string(e.what()), expected);
  }
}

}  // namespace
}  // namespace compila
