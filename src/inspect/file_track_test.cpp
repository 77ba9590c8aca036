/*
 * Checks that a FileTrack, which hands out points of a geometry file in stretches, gives the same
 * bits as decoding the whole file at once. Most of the data takes one path: curved_plan() builds a
 * route, file_of() writes it to bytes, source() wraps them for the track, and the decoder's points
 * are the reference. Further tests count the reads asked of the file, place faults in small files
 * built value by value, and compare the error for a cut file with the decoder's own.
 */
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

// `ultimo` is the index of the last point, so 3000 gives a file of 3001 points. The steps build on
// each other: the tables are set up, seeded, walked through one curve from index 2, then completed
// from `i`.
RouteTables curved_plan(int32_t ultimo) {
  RouteTables t;
  t.lunghezza_estesa = ultimo;
  nuovo_tracciato(t);
  semina_tracciato(t);
  int32_t i = 2;
  // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function returning
  // tables cannot do.
  EXPECT_TRUE(percorri_curva(t, i, 300, 700, 0.002));
  completa_tracciato(t, i);
  return t;
}

std::string file_of(const RouteTables& t) {
  StringSink sink;
  scrivi_tracciato(sink, t);
  return sink.bytes;
}

std::shared_ptr<ByteSource> source(std::string bytes) {
  return std::make_shared<HeldBytesSource>(std::move(bytes));
}

TEST(FileTrack, ReadsStretchesAsTheDecoderGivesThePoints) {
  const std::string bytes = file_of(curved_plan(3000));
  const std::vector<PuntoTracciato> decoded = punti_tracciato(decodifica_tracciato(bytes));
  const FileTrack track(source(bytes), 2990);
  EXPECT_EQ(track.points(), 3001u);
  EXPECT_FALSE(track.fault().has_value());
  // The stretches overlap and jump on purpose: 255 to 257 crosses index 256, 512 to 767 starts on
  // a multiple of it, and 900 + 2091 - 1 = 2990 ends on the last point walked, though the file
  // goes on to 3000.
  for (const auto& [from, size] : {std::pair{0, 2}, std::pair{1, 300}, std::pair{255, 3},
                                   std::pair{512, 256}, std::pair{900, 2091}}) {
    std::vector<PlotPoint> out(static_cast<size_t>(size));
    track.read(from, out);
    for (size_t k = 0; k < out.size(); ++k) {
      const PuntoTracciato& p = decoded[static_cast<size_t>(from) + k];
      // Compared as bytes, since == would take -0.0 for 0.0. ASSERT stops at the first differing
      // point instead of reporting thousands.
      ASSERT_EQ(std::memcmp(&out[k].x, &p.x, sizeof p.x), 0) << from + static_cast<int>(k);
      ASSERT_EQ(std::memcmp(&out[k].y, &p.y, sizeof p.y), 0) << from + static_cast<int>(k);
    }
  }
  // The box of the points walked: the seed starts at the origin heading along +y.
  EXPECT_EQ(track.min_x(), 0.0);
  EXPECT_EQ(track.min_y(), 0.0);
  EXPECT_GT(track.max_x(), 100.0);
}

// The bytes of a file, counting the reads asked of it.
class CountedSource : public ByteSource {
 public:
  explicit CountedSource(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t size() const override { return bytes_.size(); }
  // A read that runs past the end copies just the bytes that are left; an offset beyond the size
  // throws std::out_of_range.
  void read_at(uint64_t offset, char* out, size_t n) override {
    ++reads;
    bytes_.copy(out, n, static_cast<size_t>(offset));
  }
  // Public so that a test can set it back to 0 between cases.
  int reads = 0;

 private:
  std::string bytes_;
};

// Stretches read one after the other go on through the same cursors, in large windows; a
// stretch elsewhere starts again from its stride, and the stretches after it go on from it.
TEST(FileTrack, StretchesReadInOrderGoOnWhereTheLastOneEnded) {
  const std::string bytes = file_of(curved_plan(12000));
  const std::vector<PuntoTracciato> decoded = punti_tracciato(decodifica_tracciato(bytes));
  const auto counted = std::make_shared<CountedSource>(bytes);
  // One track serves all the cases below, so where a case leaves its cursors decides what the next
  // one costs.
  const FileTrack track(counted, 12000);
  struct Case {
    int32_t from;
    size_t size;
    size_t times;  // stretches of `size` one after the other
    int reads;     // that they ask of the file
  };
  // The order matters. The stretch from 700 ends at 1000, where the third case goes on; that one
  // ends at 1000 + 20 * 512 = 11240, so the fourth, back at 1000, has to start again. The last
  // reads points 11999 and 12000, the end of the file.
  for (const Case c : {Case{0, 512, 23, 10}, Case{700, 300, 1, 2}, Case{1000, 512, 20, 8},
                       Case{1000, 1, 3, 4}, Case{11999, 2, 1, 2}}) {
    // Leaves out the reads made by the constructor and by the cases before.
    counted->reads = 0;
    for (size_t i = 0; i < c.times; ++i) {
      const size_t at = static_cast<size_t>(c.from) + i * c.size;
      std::vector<PlotPoint> out(c.size);
      track.read(static_cast<int32_t>(at), out);
      for (size_t k = 0; k < out.size(); ++k) {
        const PuntoTracciato& p = decoded[at + k];
        ASSERT_EQ(std::memcmp(&out[k].x, &p.x, sizeof p.x), 0) << at + k;
        ASSERT_EQ(std::memcmp(&out[k].y, &p.y, sizeof p.y), 0) << at + k;
      }
    }
    EXPECT_EQ(counted->reads, c.reads) << c.times << " stretches from " << c.from;
  }
}

// A geometry file of five points laid out by hand: every x value, then every y value.
std::string five_points(const std::vector<double>& xs, const std::vector<double>& ys,
                        bool last_empty) {
  std::string bytes;
  char element[kMaxByteValore];
  for (const std::vector<double>* half : {&xs, &ys}) {
    for (size_t m = 0; m < half->size(); ++m) {
      // The kind follows the place in the half: values 0 and 1 are integers, the later ones reals,
      // and with `last_empty` value 4 of both halves is empty whatever number it was given.
      const TipoValore tipo = last_empty && m + 1 == half->size() ? TipoValore::vuoto
                              : m < 2                             ? TipoValore::intero
                                                                  : TipoValore::reale;
      // codifica_valore() fills `element` and returns the length used, so the values lie end to
      // end without padding.
      bytes.append(element, codifica_valore(element, tipo, (*half)[m]));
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
  // The mixed cases keep either half from winning by being read first: a y fault at 2 comes before
  // an x of -2e9 at 3, and an infinite x at 2 comes before a y fault at 3. In the last case the
  // walk ends at 2, so the faults at 3 and 4 go untold while the file still counts five points.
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
    // ASSERT, because the lines below dereference the fault when one is expected.
    ASSERT_EQ(track.fault().has_value(), c.has_fault) << c.what;
    if (c.has_fault) {
      EXPECT_EQ(track.fault()->m, c.m) << c.what;
      EXPECT_EQ(track.fault()->empty, c.empty) << c.what;
    }
  }
}

TEST(FileTrack, RefusesADamagedFileAsTheDecoderDoes) {
  std::string bytes = file_of(curved_plan(1200));
  // Without its last byte the file breaks off inside or just before the end of its last value.
  bytes.pop_back();
  std::string expected;
  try {
    decodifica_tracciato(bytes);
  } catch (const BinaryFormatError& e) {
    // The decoder's own message is the expectation, so the test holds whatever its wording.
    expected = e.what();
  }
  // An empty text would mean that the decoder took the cut file, leaving nothing to compare with.
  ASSERT_FALSE(expected.empty());
  try {
    // The walk ends at point 500, far before the cut near point 1200: the whole file must be
    // sound, not just the part walked.
    FileTrack track(source(bytes), 500);
    FAIL() << "a cut file was read";
  } catch (const BinaryFormatError& e) {
    EXPECT_EQ(std::string(e.what()), expected);
  }
}

}  // namespace
}  // namespace compila
