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

std::string intero(int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  return std::string{'\x02', '\x00', static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}
std::string reale(double v) {
  std::string out{'\x05', '\x00'};
  const auto bits = std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  return out;
}
const std::string kVuoto("\x00\x00", 2);

std::string repeated(const std::string& element, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += element;
  return out;
}

// Records the size of every read, so that a test can see the window stay fixed.
class CountingSource : public StringSource {
 public:
  using StringSource::StringSource;
  void read_at(uint64_t offset, char* out, size_t n) override {
    largest = std::max(largest, n);
    StringSource::read_at(offset, out, n);
  }
  size_t largest = 0;
};

struct Bits {
  uint64_t x;
  uint64_t y;
  TipoValore tipo;
  bool operator==(const Bits&) const = default;
};

std::vector<Bits> bits_of(const std::vector<PuntoTracciato>& punti) {
  std::vector<Bits> out;
  for (const PuntoTracciato& p : punti) {
    out.push_back({std::bit_cast<uint64_t>(p.x), std::bit_cast<uint64_t>(p.y), p.tipo});
  }
  return out;
}

std::vector<PuntoTracciato> streamed(const std::string& bytes, size_t chunk) {
  StringSource source(bytes);
  GeometryStream stream(source, chunk);
  std::vector<PuntoTracciato> out;
  PuntoTracciato p;
  while (stream.next(p)) out.push_back(p);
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
  std::vector<PuntoTracciato> visited;
  std::optional<GeometryStream> stream = GeometryStream::read_in_step(
      source,
      [&](const ValoreTracciato& x, const ValoreTracciato& y) {
        visited.push_back({x.tipo == TipoValore::intero ? x.intero : x.reale,
                           y.tipo == TipoValore::intero ? y.intero : y.reale, x.tipo});
      },
      chunk);
  if (!stream) return std::nullopt;
  std::vector<PuntoTracciato> out;
  PuntoTracciato p;
  while (stream->next(p)) out.push_back(p);
  EXPECT_EQ(out.size(), stream->points());
  return InStep{bits_of(visited), bits_of(out)};
}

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
  MemorySourceTexts sorgenti(linea, kTrenoVuoto);
  compila_scenario(t, 1, sorgenti);
  StringSink sink;
  scrivi_tracciato(sink, t);
  return sink.bytes;
}

const size_t kChunks[] = {1, 10, 11, 17, 4096, GeometryStream::kChunkBytes};

TEST(GeometryStream, TheBuiltInLineGivesThePointsOfTheWholeDecoding) {
  const std::string bytes = geometry_of(testo_in_byte(testo_linea()));
  ASSERT_EQ(sha256_hex(bytes), "8485abacc634b31722b20eb413c5c282216d2eb2b0f5f1a73e2729fd3fb9c7f2");
  const std::vector<Bits> atteso = bits_of(punti_tracciato(decodifica_tracciato(bytes)));
  ASSERT_EQ(atteso.size(), 317001u);
  for (size_t chunk : kChunks) {
    SCOPED_TRACE(chunk);
    const std::vector<Bits> punti = bits_of(streamed(bytes, chunk));
    EXPECT_EQ(punti, atteso);
    ASSERT_EQ(punti.size(), 317001u);
    EXPECT_EQ(punti[1], (Bits{0, 0x3FF0000000000000u, TipoValore::intero}));
    const std::optional<InStep> once = in_step(bytes, chunk);
    ASSERT_TRUE(once.has_value());
    EXPECT_EQ(once->visited, atteso);
    EXPECT_EQ(once->streamed, atteso);
  }
}

TEST(GeometryStream, MixedElementsComeOutAsStored) {
  const double nan = std::bit_cast<double>(0x7FF8000000000123u);
  const std::string bytes = intero(-3) + reale(1000.5) + kVuoto + reale(nan) + intero(2) +
                            intero(32767) + reale(-0.25) + kVuoto + reale(-nan) + intero(-1);
  const std::vector<Bits> atteso{
      {0xC008000000000000u, 0x40DFFFC000000000u, TipoValore::intero},
      {0x408F440000000000u, 0xBFD0000000000000u, TipoValore::reale},
      {0, 0, TipoValore::vuoto},
      {0x7FF8000000000123u, 0xFFF8000000000123u, TipoValore::reale},
      {0x4000000000000000u, 0xBFF0000000000000u, TipoValore::intero},
  };
  for (size_t chunk : kChunks) {
    SCOPED_TRACE(chunk);
    EXPECT_EQ(bits_of(streamed(bytes, chunk)), atteso);
    const std::optional<InStep> once = in_step(bytes, chunk);
    ASSERT_TRUE(once.has_value());
    EXPECT_EQ(once->visited, atteso);
    EXPECT_EQ(once->streamed, atteso);
  }
  StringSource source(bytes);
  GeometryStream stream(source, 10);
  ValoreTracciato x;
  ValoreTracciato y;
  ASSERT_TRUE(stream.next(x, y));
  EXPECT_EQ(x, (ValoreTracciato{TipoValore::intero, -3, 0.0}));
  EXPECT_EQ(y, (ValoreTracciato{TipoValore::intero, 32767, 0.0}));
  while (stream.next(x, y)) {
  }
  stream.rewind();
  ASSERT_TRUE(stream.next(x, y));
  EXPECT_EQ(x, (ValoreTracciato{TipoValore::intero, -3, 0.0}));
}

TEST(GeometryStream, DamagedFilesAreRefusedAsTheWholeDecodingRefusesThem) {
  const std::string g = "not a geometry (_linea.dat) file: ";
  const std::string floats = repeated(reale(1.5), 300);
  const std::string ints = repeated(intero(7), 3000);
  struct Caso {
    std::string bytes;
    std::string message;
  };
  const std::vector<Caso> casi{
      {"", g + "it is empty"},
      {"\x02", g + "element 0 tag at byte 0 runs past the end of the file"},
      {intero(0) + std::string("\x03\x00", 2),
       g + "element 1 at byte 4 has the tag 3 (only 0, 2 and 5 occur)"},
      {intero(0) + reale(0.0).substr(0, 5),
       g + "element 1 value at byte 6 runs past the end of the file"},
      {std::string("\x02\x00\x07", 3),
       g + "element 0 value at byte 2 runs past the end of the file"},
      {floats + reale(2.0).substr(0, 9),
       g + "element 300 value at byte 3002 runs past the end of the file"},
      {floats + std::string("\x05\x01", 2) + floats,
       g + "element 300 at byte 3000 has the tag 261 (only 0, 2 and 5 occur)"},
      {kVuoto + kVuoto + kVuoto, g + "it holds 3 values, not an x and a y for every point"},
      {floats + reale(0.0), g + "it holds 301 values, not an x and a y for every point"},
      {intero(0) + kVuoto,
       g + "point 0 has an int16 x but an empty y, so its two halves do not line up"},
      {reale(0.0) + intero(1),
       g + "point 0 has a double x but an int16 y, so its two halves do not line up"},
      {floats.substr(0, 1000) + kVuoto + floats.substr(1010) + floats,
       g + "point 100 has an empty x but a double y, so its two halves do not line up"},
      {floats + floats.substr(0, 500) + intero(4) + floats.substr(510),
       g + "point 50 has a double x but an int16 y, so its two halves do not line up"},
      {ints + ints.substr(0, 4 * 2500) + kVuoto + ints.substr(4 * 2501),
       g + "point 2500 has an int16 x but an empty y, so its two halves do not line up"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.message);
    std::string whole = "accepted";
    try {
      decodifica_tracciato(c.bytes);
    } catch (const BinaryFormatError& e) {
      whole = e.what();
    }
    EXPECT_EQ(whole, c.message);
    for (size_t chunk : kChunks) {
      EXPECT_EQ(refusal(c.bytes, chunk), c.message) << chunk;
      EXPECT_FALSE(in_step(c.bytes, chunk).has_value()) << chunk;
    }
  }
}

TEST(GeometryStream, ALongRouteIsReadThroughAFixedWindow) {
  const std::string bytes = geometry_of(generated_line(310000));
  CountingSource source(bytes);
  GeometryStream stream(source);
  EXPECT_EQ(stream.points(), 317001u);
  EXPECT_EQ(source.largest, GeometryStream::kChunkBytes);
  PuntoTracciato p;
  size_t n = 0;
  PuntoTracciato last;
  while (stream.next(p)) {
    last = p;
    ++n;
  }
  EXPECT_EQ(n, 317001u);
  EXPECT_EQ(source.largest, GeometryStream::kChunkBytes);
  const std::vector<PuntoTracciato> whole = punti_tracciato(decodifica_tracciato(bytes));
  EXPECT_EQ(std::bit_cast<uint64_t>(last.x), std::bit_cast<uint64_t>(whole.back().x));
  EXPECT_EQ(std::bit_cast<uint64_t>(last.y), std::bit_cast<uint64_t>(whole.back().y));

  // One walk in step reads the file once, through the same fixed windows.
  CountingSource once(bytes);
  size_t visited = 0;
  const std::optional<GeometryStream> in_step = GeometryStream::read_in_step(
      once, [&](const ValoreTracciato&, const ValoreTracciato&) { ++visited; });
  ASSERT_TRUE(in_step.has_value());
  EXPECT_EQ(in_step->points(), 317001u);
  EXPECT_EQ(visited, 317001u);
  EXPECT_EQ(once.largest, GeometryStream::kChunkBytes);
}

}  // namespace
}  // namespace compila
