#include "inspect/dump_geometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "inspect/dump_format.h"
#include "inspect/dump_json.h"
#include "platform/file_system.h"

namespace compila {
namespace {

TrackValue reale(double v) {
  return {ValueType::real, 0, v};
}
TrackValue intero(int16_t v) {
  return {ValueType::integer, v, 0.0};
}
const TrackValue kVuoto{};

TEST(GeometryDump, ValuesAsShortestText) {
  struct Caso {
    TrackValue v;
    const char* testo;
  };
  const Caso casi[] = {
      {kVuoto, "empty"},
      {intero(-32768), "int -32768"},
      {intero(1), "int 1"},
      {reale(0.1), "0.1"},
      {reale(-0.0), "-0"},
      {reale(1000.5), "1000.5"},
      {reale(316999.99999999994), "316999.99999999994"},
      {reale(std::numeric_limits<double>::max()), "1.7976931348623157e+308"},
      {reale(5e-324), "5e-324"},
      {reale(1e22), "1e+22"},
      {reale(std::numeric_limits<double>::infinity()), "inf"},
      {reale(-std::numeric_limits<double>::infinity()), "-inf"},
      {reale(std::bit_cast<double>(0xFFF8000000000001u)), "nan"},
  };
  for (const Caso& c : casi) EXPECT_EQ(testo_valore(c.v), c.testo);
}

TEST(GeometryDump, LinesOfTextAndJson) {
  char buf[kMaxRigaTracciato];
  const TrackValue x = reale(-std::numeric_limits<double>::max());
  const TrackValue y = reale(-5e-324);
  EXPECT_EQ(std::string(buf, riga_testo_punto(buf, 18446744073709551615u, x, y, PointLineWords{})),
            "point 18446744073709551615  x -1.7976931348623157e+308  y -5e-324\n");
  EXPECT_EQ(std::string(buf, riga_json_punto(buf, 18446744073709551615u, x, y)),
            ",\n{\"point\":18446744073709551615,\"x\":-1.7976931348623157e+308,\"x_tag\":"
            "\"double\",\"y\":-5e-324,\"y_tag\":\"double\"}");
  EXPECT_EQ(std::string(buf, riga_json_punto(buf, 0, intero(-3), intero(7))),
            "\n{\"point\":0,\"x\":-3,\"x_tag\":\"int16\",\"y\":7,\"y_tag\":\"int16\"}");
  EXPECT_EQ(std::string(buf, riga_json_punto(buf, 2, kVuoto, kVuoto)),
            ",\n{\"point\":2,\"x\":null,\"x_tag\":\"empty\",\"y\":null,\"y_tag\":\"empty\"}");
  EXPECT_EQ(std::string(buf, riga_json_punto(buf, 3, reale(std::nan("")), reale(0.5))),
            ",\n{\"point\":3,\"x\":null,\"x_tag\":\"double\",\"y\":0.5,\"y_tag\":\"double\"}");
}

// A file of many blocks of lines, streamed and decoded whole: the same dumps to the byte.
TEST(GeometryDump, TheStreamedDumpIsTheWholeOne) {
  std::string bytes;
  const auto tagged = [&bytes](const TrackValue& v) {
    bytes.push_back(static_cast<char>(v.tipo));
    bytes.push_back('\0');
    if (v.tipo == ValueType::integer) {
      bytes.push_back(static_cast<char>(static_cast<uint16_t>(v.integer) & 0xFF));
      bytes.push_back(static_cast<char>(static_cast<uint16_t>(v.integer) >> 8));
    } else if (v.tipo == ValueType::real) {
      const auto bits = std::bit_cast<uint64_t>(v.real);
      for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
  };
  const int n = 20000;
  for (int half = 0; half < 2; ++half) {
    tagged(intero(static_cast<int16_t>(half)));
    for (int m = 1; m < n - 1; ++m) tagged(reale(m * (half == 0 ? 0.1 : -1.0 / 3)));
    tagged(kVuoto);
  }
  const DecodedTrack whole = decode_track(bytes);
  StringSource source(bytes);
  GeometryStream stream(source);
  std::ostringstream testo;
  testo_tracciato(testo, stream);
  EXPECT_EQ(testo.str(), testo_tracciato(whole));
  EXPECT_TRUE(
      testo.str().starts_with("# geometry: 20000 points, one per metre, x then y in metres\n"
                              "point 0  x int 0  y int 1\n"
                              "point 1  x 0.1  y -0.3333333333333333\n"
                              "point 2  x 0.2  y -0.6666666666666666\n"));
  EXPECT_TRUE(testo.str().ends_with("point 19999  x empty  y empty\n"));
  stream.rewind();
  std::ostringstream json;
  json_tracciato(json, stream);
  EXPECT_EQ(json.str(), json_tracciato(whole));
  EXPECT_TRUE(json.str().ends_with(
      "{\"point\":19999,\"x\":null,\"x_tag\":\"empty\",\"y\":null,\"y_tag\":\"empty\"}]}\n"));
}

}  // namespace
}  // namespace compila
