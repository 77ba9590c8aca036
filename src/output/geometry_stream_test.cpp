/*
 * Checks that reading a geometry file as a stream gives the same points, bit for bit, and the same
 * refusals as decoding it whole. The helpers build files element by element or by compiling a
 * line, then run them through the checking constructor or the single walk in step. Both ways are
 * tried with several chunk sizes, so that values fall across the edges of the window in different
 * places. The last test watches the size of the reads on a long route.
 */
#include "output/geometry_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compilation.h"
#include "compiler/memory_source_texts.h"
#include "output/binary_writers.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "testing/generated_line.h"
#include "testing/sha256.h"

namespace compila {
namespace {

// A 16-bit tag of 2, then the value, both low byte first: -3 becomes 02 00 FD FF. The conversion
// to unsigned makes the shift and the mask work on plain bits.
std::string integer(int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  return std::string{'\x02', '\x00', static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}
// A tag of 5, then the eight bytes of the double from the lowest up: 10 bytes in all, the longest
// element there is.
std::string real(double v) {
  std::string out{'\x05', '\x00'};
  const auto bits = std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  return out;
}
// An empty value is a tag of 0 with nothing after it. The length must be given, or the string
// would end at its first zero byte.
const std::string kEmpty("\x00\x00", 2);

std::string repeated(const std::string& element, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += element;
  return out;
}

// Records the size of every read, so that a test can see the window stay fixed.
class CountingSource : public StringSource {
 public:
  using StringSource::StringSource;
  // The size is noted before the read is passed on, and `largest` keeps the maximum over all
  // cursors that share this source.
  void read_at(uint64_t offset, char* out, size_t n) override {
    largest = std::max(largest, n);
    StringSource::read_at(offset, out, n);
  }
  size_t largest = 0;
};

// The doubles are held as their bits, so that a NaN equals itself and -0.0 differs from 0.0.
// Comparing the points as doubles would fail on the first and miss the second.
struct Bits {
  uint64_t x;
  uint64_t y;
  ValueType tipo;
  bool operator==(const Bits&) const = default;
};

std::vector<Bits> bits_of(const std::vector<TrackPoint>& points) {
  std::vector<Bits> out;
  for (const TrackPoint& p : points) {
    out.push_back({std::bit_cast<uint64_t>(p.x), std::bit_cast<uint64_t>(p.y), p.tipo});
  }
  return out;
}

std::vector<TrackPoint> streamed(const std::string& bytes, size_t chunk) {
  StringSource source(bytes);
  GeometryStream stream(source, chunk);
  std::vector<TrackPoint> out;
  TrackPoint p;
  while (stream.next(p)) out.push_back(p);
  // The count that the stream announces must agree with the points it really gives.
  EXPECT_EQ(out.size(), stream.points());
  return out;
}

// The points that one walk in step visits, then those that its stream gives; nothing when the
// walk does not take the file.
struct InStep {
  std::vector<Bits> visited;
  std::vector<Bits> streamed;
};
std::optional<InStep> in_step(const std::string& bytes, size_t chunk) {
  StringSource source(bytes);
  std::vector<TrackPoint> visited;
  std::optional<GeometryStream> stream = GeometryStream::read_in_step(
      source,
      [&](const TrackValue& x, const TrackValue& y) {
        visited.push_back({x.tipo == ValueType::integer ? x.integer : x.real,
                           y.tipo == ValueType::integer ? y.integer : y.real, x.tipo});
      },
      chunk);
  // Points visited before the walk gave up are dropped here, as `read_in_step` asks of its
  // callers.
  if (!stream) return std::nullopt;
  std::vector<TrackPoint> out;
  TrackPoint p;
  while (stream->next(p)) out.push_back(p);
  EXPECT_EQ(out.size(), stream->points());
  return InStep{bits_of(visited), bits_of(out)};
}

// Construction alone must throw, since the stream checks the whole file before giving any point.
// The text of the exception is returned so that it can be compared with that of the whole
// decoding.
std::string refusal(const std::string& bytes, size_t chunk) {
  try {
    StringSource source(bytes);
    GeometryStream stream(source, chunk);
  } catch (const BinaryFormatError& e) {
    return e.what();
  }
  return "accepted";
}

std::string geometry_of(const std::string& linea) {
  RouteTables t;
  t.nome_linea = "Torvellanza_Marsega";
  t.nome_treno = "KT 730";
  MemorySourceTexts sources(linea, kEmptyTreno);
  compila_scenario(t, 1, sources);
  StringSink sink;
  write_track(sink, t);
  return sink.bytes;
}

// A cursor raises a chunk below 10 bytes to 10, the longest element, so 1 and 10 both give the
// smallest window. With 11 and 17 a float is often cut by the end of a read and has to be
// completed by the next refill.
const size_t kChunks[] = {1, 10, 11, 17, 4096, GeometryStream::kChunkBytes};

TEST(GeometryStream, TheBuiltInLineGivesThePointsOfTheWholeDecoding) {
  const std::string bytes = geometry_of(text_in_bytes(linea_text()));
  // The hash pins the input first: if the compiled geometry changes, the test stops here instead
  // of comparing two decodings of other bytes.
  ASSERT_EQ(sha256_hex(bytes), "8485abacc634b31722b20eb413c5c282216d2eb2b0f5f1a73e2729fd3fb9c7f2");
  const std::vector<Bits> expected = bits_of(track_points(decode_track(bytes)));
  ASSERT_EQ(expected.size(), 317001u);
  for (size_t chunk : kChunks) {
    SCOPED_TRACE(chunk);
    const std::vector<Bits> points = bits_of(streamed(bytes, chunk));
    EXPECT_EQ(points, expected);
    ASSERT_EQ(points.size(), 317001u);
    // Point 1 is stored as the integers 0 and 1 and comes out as doubles, 0x3FF0000000000000 being
    // 1.0.
    EXPECT_EQ(points[1], (Bits{0, 0x3FF0000000000000u, ValueType::integer}));
    const std::optional<InStep> once = in_step(bytes, chunk);
    ASSERT_TRUE(once.has_value());
    EXPECT_EQ(once->visited, expected);
    EXPECT_EQ(once->streamed, expected);
  }
}

TEST(GeometryStream, MixedElementsComeOutAsStored) {
  const double nan = std::bit_cast<double>(0x7FF8000000000123u);
  // The five x values come first and the five y values after them, so point k pairs elements k and
  // k + 5. Each half takes 4 + 10 + 2 + 10 + 4 = 30 bytes, which is why the walk in step finds the
  // y half at the middle byte.
  const std::string bytes = integer(-3) + real(1000.5) + kEmpty + real(nan) + integer(2) +
                            integer(32767) + real(-0.25) + kEmpty + real(-nan) + integer(-1);
  const std::vector<Bits> expected{
      {0xC008000000000000u, 0x40DFFFC000000000u, ValueType::integer},
      {0x408F440000000000u, 0xBFD0000000000000u, ValueType::real},
      {0, 0, ValueType::empty},
      {0x7FF8000000000123u, 0xFFF8000000000123u, ValueType::real},
      {0x4000000000000000u, 0xBFF0000000000000u, ValueType::integer},
  };
  for (size_t chunk : kChunks) {
    SCOPED_TRACE(chunk);
    EXPECT_EQ(bits_of(streamed(bytes, chunk)), expected);
    const std::optional<InStep> once = in_step(bytes, chunk);
    ASSERT_TRUE(once.has_value());
    EXPECT_EQ(once->visited, expected);
    EXPECT_EQ(once->streamed, expected);
  }
  StringSource source(bytes);
  GeometryStream stream(source, 10);
  TrackValue x;
  TrackValue y;
  ASSERT_TRUE(stream.next(x, y));
  EXPECT_EQ(x, (TrackValue{ValueType::integer, -3, 0.0}));
  EXPECT_EQ(y, (TrackValue{ValueType::integer, 32767, 0.0}));
  while (stream.next(x, y)) {
  }
  // Both cursors have reached the end of their halves by now, so this shows that rewinding brings
  // them back to the stored starts without a new stream.
  stream.rewind();
  ASSERT_TRUE(stream.next(x, y));
  EXPECT_EQ(x, (TrackValue{ValueType::integer, -3, 0.0}));
}

TEST(GeometryStream, DamagedFilesAreRefusedAsTheWholeDecodingRefusesThem) {
  const std::string g = "not a geometry (_linea.dat) file: ";
  const std::string floats = repeated(real(1.5), 300);
  // 3000 integers in each half make 6000 elements that are not floats, more than the 4096 the
  // stream keeps in its list. The last case therefore goes through the second walk that compares
  // the halves point by point, while the float cases use the list.
  const std::string ints = repeated(integer(7), 3000);
  struct Case {
    std::string bytes;
    std::string message;
  };
  // The cases cover values cut at the tag or inside the value, unknown tags, an odd number of
  // values and halves whose kinds differ. In the tag 261 case the bytes are 05 01, or 0x0105: a
  // reader looking at the low byte alone would take it for a double.
  const std::vector<Case> cases{
      {"", g + "it is empty"},
      {"\x02", g + "element 0 tag at byte 0 runs past the end of the file"},
      {integer(0) + std::string("\x03\x00", 2),
       g + "element 1 at byte 4 has the tag 3 (only 0, 2 and 5 occur)"},
      {integer(0) + real(0.0).substr(0, 5),
       g + "element 1 value at byte 6 runs past the end of the file"},
      {std::string("\x02\x00\x07", 3),
       g + "element 0 value at byte 2 runs past the end of the file"},
      {floats + real(2.0).substr(0, 9),
       g + "element 300 value at byte 3002 runs past the end of the file"},
      {floats + std::string("\x05\x01", 2) + floats,
       g + "element 300 at byte 3000 has the tag 261 (only 0, 2 and 5 occur)"},
      {kEmpty + kEmpty + kEmpty, g + "it holds 3 values, not an x and a y for every point"},
      {floats + real(0.0), g + "it holds 301 values, not an x and a y for every point"},
      {integer(0) + kEmpty,
       g + "point 0 has an int16 x but an empty y, so its two halves do not line up"},
      {real(0.0) + integer(1),
       g + "point 0 has a double x but an int16 y, so its two halves do not line up"},
      {floats.substr(0, 1000) + kEmpty + floats.substr(1010) + floats,
       g + "point 100 has an empty x but a double y, so its two halves do not line up"},
      {floats + floats.substr(0, 500) + integer(4) + floats.substr(510),
       g + "point 50 has a double x but an int16 y, so its two halves do not line up"},
      {ints + ints.substr(0, 4 * 2500) + kEmpty + ints.substr(4 * 2501),
       g + "point 2500 has an int16 x but an empty y, so its two halves do not line up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string whole = "accepted";
    try {
      decode_track(c.bytes);
    } catch (const BinaryFormatError& e) {
      whole = e.what();
    }
    // The expected text is checked against the whole decoding too, so the two readers cannot drift
    // apart together with the table of cases.
    EXPECT_EQ(whole, c.message);
    for (size_t chunk : kChunks) {
      EXPECT_EQ(refusal(c.bytes, chunk), c.message) << chunk;
      // The walk in step gives no message of its own. It only declines the file, and the
      // constructor then has to name the damage.
      EXPECT_FALSE(in_step(c.bytes, chunk).has_value()) << chunk;
    }
  }
}

TEST(GeometryStream, ALongRouteIsReadThroughAFixedWindow) {
  const std::string bytes = geometry_of(generated_line(310000));
  CountingSource source(bytes);
  GeometryStream stream(source);
  EXPECT_EQ(stream.points(), 317001u);
  // Equality, not just a limit: the file is far longer than one chunk, so full chunks are read,
  // and nothing larger is ever asked for.
  EXPECT_EQ(source.largest, GeometryStream::kChunkBytes);
  TrackPoint p;
  size_t n = 0;
  TrackPoint last;
  while (stream.next(p)) {
    last = p;
    ++n;
  }
  EXPECT_EQ(n, 317001u);
  // Checked again after the last point, because the cursors refill their windows while the points
  // are read, not only during the check in the constructor.
  EXPECT_EQ(source.largest, GeometryStream::kChunkBytes);
  const std::vector<TrackPoint> whole = track_points(decode_track(bytes));
  EXPECT_EQ(std::bit_cast<uint64_t>(last.x), std::bit_cast<uint64_t>(whole.back().x));
  EXPECT_EQ(std::bit_cast<uint64_t>(last.y), std::bit_cast<uint64_t>(whole.back().y));

  // One walk in step reads the file once, through the same fixed windows.
  CountingSource once(bytes);
  size_t visited = 0;
  const std::optional<GeometryStream> in_step =
      GeometryStream::read_in_step(once, [&](const TrackValue&, const TrackValue&) { ++visited; });
  ASSERT_TRUE(in_step.has_value());
  EXPECT_EQ(in_step->points(), 317001u);
  EXPECT_EQ(visited, 317001u);
  EXPECT_EQ(once.largest, GeometryStream::kChunkBytes);
}

}  // namespace
}  // namespace compila
