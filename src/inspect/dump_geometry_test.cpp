/*
 * Checks the exact bytes of geometry dumps, from single values through single lines to whole
 * files. geometry_bytes builds a file in memory, a StringSource hands it to a GeometryStream, and
 * track_text and track_json write from that stream. A dump reads the stream to its end, so a test
 * rewinds it before dumping from it again. The results are held against the whole-file decoder,
 * against fixed sizes and digests, and between one and two formatting threads.
 */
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

TrackValue real(double v) {
  return {ValueType::real, 0, v};
}
TrackValue integer(int16_t v) {
  return {ValueType::integer, v, 0.0};
}
const TrackValue kEmpty{};

TEST(GeometryDump, ValuesAsShortestText) {
  struct Case {
    TrackValue v;
    const char* text;
  };
  // The doubles sit at the edges of shortest round-trip text: 316999.99999999994 needs all 17
  // digits, 5e-324 is the least positive double, and -0.0 must keep its sign. The NaN has its sign
  // bit and a payload set, yet prints as plain "nan".
  const Case cases[] = {
      {kEmpty, "empty"},
      {integer(-32768), "int -32768"},
      {integer(1), "int 1"},
      {real(0.1), "0.1"},
      {real(-0.0), "-0"},
      {real(1000.5), "1000.5"},
      {real(316999.99999999994), "316999.99999999994"},
      {real(std::numeric_limits<double>::max()), "1.7976931348623157e+308"},
      {real(5e-324), "5e-324"},
      {real(1e22), "1e+22"},
      {real(std::numeric_limits<double>::infinity()), "inf"},
      {real(-std::numeric_limits<double>::infinity()), "-inf"},
      {real(std::bit_cast<double>(0xFFF8000000000001u)), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(value_text(c.v), c.text);
}

TEST(GeometryDump, LinesOfTextAndJson) {
  char buf[kMaxTrackLine];
  const TrackValue x = real(-std::numeric_limits<double>::max());
  const TrackValue y = real(-5e-324);
  // The index is the greatest 64-bit one and x has the longest text a double can take, so this
  // line presses on kMaxTrackLine. The call returns the length it wrote, and buf is filled before
  // the string is built from it.
  EXPECT_EQ(std::string(buf, point_text_line(buf, 18446744073709551615u, x, y, PointLineWords{})),
            "point 18446744073709551615  x -1.7976931348623157e+308  y -5e-324\n");
  EXPECT_EQ(std::string(buf, point_json_line(buf, 18446744073709551615u, x, y)),
            ",\n{\"point\":18446744073709551615,\"x\":-1.7976931348623157e+308,\"x_tag\":"
            "\"double\",\"y\":-5e-324,\"y_tag\":\"double\"}");
  // Point 0 starts with a bare newline and later points with a comma and newline, so the separator
  // depends on the index alone.
  EXPECT_EQ(std::string(buf, point_json_line(buf, 0, integer(-3), integer(7))),
            "\n{\"point\":0,\"x\":-3,\"x_tag\":\"int16\",\"y\":7,\"y_tag\":\"int16\"}");
  EXPECT_EQ(std::string(buf, point_json_line(buf, 2, kEmpty, kEmpty)),
            ",\n{\"point\":2,\"x\":null,\"x_tag\":\"empty\",\"y\":null,\"y_tag\":\"empty\"}");
  // JSON has no NaN, so the value becomes null; the tag "double" still tells it from an empty one.
  EXPECT_EQ(std::string(buf, point_json_line(buf, 3, real(std::nan("")), real(0.5))),
            ",\n{\"point\":3,\"x\":null,\"x_tag\":\"double\",\"y\":0.5,\"y_tag\":\"double\"}");
}

// A geometry file of n points: the integer seed, doubles, one empty point at the end.
std::string geometry_bytes(int n) {
  std::string bytes;
  // A value is a two-byte tag, low byte first, then two bytes for an integer, eight for a double
  // and none for an empty value.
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
  // The first round writes the x half and the second the y half, each as long as the other. n must
  // be at least 2, because the integer and the empty value are written whatever n is.
  for (int half = 0; half < 2; ++half) {
    tagged(integer(static_cast<int16_t>(half)));
    // The factors give text of uneven length: x of point 2 is 0.2, but x of point 3 is
    // 0.30000000000000004.
    for (int m = 1; m < n - 1; ++m) tagged(real(m * (half == 0 ? 0.1 : -1.0 / 3)));
    tagged(kEmpty);
  }
  return bytes;
}

// A file of many blocks of lines, streamed and decoded whole: the same dumps to the byte.
TEST(GeometryDump, TheStreamedDumpIsTheWholeOne) {
  const std::string bytes = geometry_bytes(20000);
  const DecodedTrack whole = decode_track(bytes);
  StringSource source(bytes);
  GeometryStream stream(source);
  std::ostringstream text;
  track_text(text, stream);
  EXPECT_EQ(text.str(), track_text(whole));
  // Equality with the other dump would not notice a change made to both, so the start and the end
  // are also spelled out.
  EXPECT_TRUE(
      text.str().starts_with("# geometry: 20000 points, one per metre, x then y in metres\n"
                             "point 0  x int 0  y int 1\n"
                             "point 1  x 0.1  y -0.3333333333333333\n"
                             "point 2  x 0.2  y -0.6666666666666666\n"));
  EXPECT_TRUE(text.str().ends_with("point 19999  x empty  y empty\n"));
  stream.rewind();
  std::ostringstream json;
  track_json(json, stream);
  EXPECT_EQ(json.str(), track_json(whole));
  EXPECT_TRUE(json.str().ends_with(
      "{\"point\":19999,\"x\":null,\"x_tag\":\"empty\",\"y\":null,\"y_tag\":\"empty\"}]}\n"));
}

// Formatted on one thread or on two, block by block: the same bytes, for counts of points
// around the blocks' edges.
TEST(GeometryDump, TwoThreadsWriteTheBytesOfOne) {
  struct Case {
    int points;
    size_t text_bytes;
    const char* text_sha256;
  };
  // From 2048 to 2049 points the text grows by 55 bytes: 29 for the new empty last line and 26
  // because point 2047 now holds two doubles instead of "empty" twice.
  const std::vector<Case> cases = {
      {2047, 84003, "db4c1c62345d4c228f323b8458607718065d0d73c8b63e8c1a0a35817f7f84f5"},
      {2048, 84044, "e5ec6a6b7a24412d3edcdee3ade24a014b8b2ce7da7347a097d73cf772725a9b"},
      {2049, 84099, "9e752e9590456f9a95e340a0ff44b55cefdcc83393fbfe45bc0234f9c9cd88ee"},
      {2560, 105731, "c4c6ed1a92f5692b40a2421db8e0085e877aee0102a7ffb741c74992cedf6e43"},
      {20000, 859192, "9d76233082452e38cdabc0395a52d49876b4fc13d0d7664a49106b34cec4b933"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    const std::string bytes = geometry_bytes(c.points);
    StringSource source(bytes);
    GeometryStream stream(source);
    std::ostringstream one;
    track_text(one, stream, FormatThreads::one);
    stream.rewind();
    std::ostringstream two;
    track_text(two, stream, FormatThreads::two);
    EXPECT_EQ(two.str(), one.str());
    // The size and digest pin the text itself, since the two thread modes could agree on wrong
    // bytes.
    EXPECT_EQ(one.str().size(), c.text_bytes);
    EXPECT_EQ(sha256_hex(one.str()), c.text_sha256);
    stream.rewind();
    std::ostringstream json_one;
    track_json(json_one, stream, FormatThreads::one);
    stream.rewind();
    std::ostringstream json_two;
    track_json(json_two, stream, FormatThreads::two);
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
      // Near the limit only a part is taken: with 49000 bytes in, a write of 4000 returns 1000.
      // The short count makes ostream::write set badbit.
      const std::streamsize k = std::min(n, 50000 - taken);
      taken += k;
      return k;
    }
    // The buffer has no put area, so single characters arrive here and count towards the same
    // limit.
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
  // Turns the failed write into an exception, which has to reach the caller of track_text. The
  // full text is 859192 bytes, so the failure falls in the middle of the dump.
  out.exceptions(std::ios::badbit);
  EXPECT_THROW(track_text(out, stream, FormatThreads::two), std::ios_base::failure);
  EXPECT_EQ(refusing.taken, 50000);
}

}  // namespace
}  // namespace compila
