#include "inspect/dump_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "inspect/dump_format.h"
#include "inspect/dump_json.h"
#include "platform/file_system.h"
#include "testing/sha256.h"

namespace compila {
namespace {

ValoreTracciato reale(double v) {
  return {TipoValore::reale, 0, v};
}
ValoreTracciato intero(int16_t v) {
  return {TipoValore::intero, v, 0.0};
}
const ValoreTracciato kVuoto{};

TEST(GeometryDump, ValuesAsShortestText) {
  struct Caso {
    ValoreTracciato v;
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
  const ValoreTracciato x = reale(-std::numeric_limits<double>::max());
  const ValoreTracciato y = reale(-5e-324);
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

// A geometry file of n points: the integer seed, doubles, one empty point at the end.
std::string geometry_bytes(int n) {
  std::string bytes;
  const auto tagged = [&bytes](const ValoreTracciato& v) {
    bytes.push_back(static_cast<char>(v.tipo));
    bytes.push_back('\0');
    if (v.tipo == TipoValore::intero) {
      bytes.push_back(static_cast<char>(static_cast<uint16_t>(v.intero) & 0xFF));
      bytes.push_back(static_cast<char>(static_cast<uint16_t>(v.intero) >> 8));
    } else if (v.tipo == TipoValore::reale) {
      const auto bits = std::bit_cast<uint64_t>(v.reale);
      for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
  };
  for (int half = 0; half < 2; ++half) {
    tagged(intero(static_cast<int16_t>(half)));
    for (int m = 1; m < n - 1; ++m) tagged(reale(m * (half == 0 ? 0.1 : -1.0 / 3)));
    tagged(kVuoto);
  }
  return bytes;
}

// A file of many blocks of lines, streamed and decoded whole: the same dumps to the byte.
TEST(GeometryDump, TheStreamedDumpIsTheWholeOne) {
  const std::string bytes = geometry_bytes(20000);
  const TracciatoLetto whole = decodifica_tracciato(bytes);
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

// Formatted on one thread or on two, block by block: the same bytes, for counts of points
// around the blocks' edges.
TEST(GeometryDump, TwoThreadsWriteTheBytesOfOne) {
  struct Caso {
    int points;
    size_t text_bytes;
    const char* text_sha256;
  };
  const std::vector<Caso> casi = {
      {2047, 84003, "db4c1c62345d4c228f323b8458607718065d0d73c8b63e8c1a0a35817f7f84f5"},
      {2048, 84044, "e5ec6a6b7a24412d3edcdee3ade24a014b8b2ce7da7347a097d73cf772725a9b"},
      {2049, 84099, "9e752e9590456f9a95e340a0ff44b55cefdcc83393fbfe45bc0234f9c9cd88ee"},
      {2560, 105731, "c4c6ed1a92f5692b40a2421db8e0085e877aee0102a7ffb741c74992cedf6e43"},
      {20000, 859192, "9d76233082452e38cdabc0395a52d49876b4fc13d0d7664a49106b34cec4b933"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.points);
    const std::string bytes = geometry_bytes(c.points);
    StringSource source(bytes);
    GeometryStream stream(source);
    std::ostringstream one;
    testo_tracciato(one, stream, FormatThreads::one);
    stream.rewind();
    std::ostringstream two;
    testo_tracciato(two, stream, FormatThreads::two);
    EXPECT_EQ(two.str(), one.str());
    EXPECT_EQ(one.str().size(), c.text_bytes);
    EXPECT_EQ(sha256_hex(one.str()), c.text_sha256);
    stream.rewind();
    std::ostringstream json_one;
    json_tracciato(json_one, stream, FormatThreads::one);
    stream.rewind();
    std::ostringstream json_two;
    json_tracciato(json_two, stream, FormatThreads::two);
    EXPECT_EQ(json_two.str(), json_one.str());
  }
}

// A failed write ends the dump with its error, the second thread stopped and waited for.
TEST(GeometryDump, AFailedWriteStopsBothThreads) {
  // Takes the first 50000 bytes, a few blocks of lines, and no more.
  class Refusing : public std::streambuf {
   public:
    std::streamsize taken = 0;

   protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
      const std::streamsize k = std::min(n, 50000 - taken);
      taken += k;
      return k;
    }
    int_type overflow(int_type c) override {
      if (taken == 50000) return traits_type::eof();
      ++taken;
      return c;
    }
  };
  const std::string bytes = geometry_bytes(20000);
  StringSource source(bytes);
  GeometryStream stream(source);
  Refusing refusing;
  std::ostream out(&refusing);
  out.exceptions(std::ios::badbit);
  EXPECT_THROW(testo_tracciato(out, stream, FormatThreads::two), std::ios_base::failure);
  EXPECT_EQ(refusing.taken, 50000);
}

}  // namespace
}  // namespace compila
