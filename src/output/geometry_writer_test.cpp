#include "output/geometry_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "compiler/geometry.h"
#include "compiler/memory_source_texts.h"
#include "output/binary_writers.h"
#include "platform/native_file_system.h"
#include "platform/placed_thread.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "testing/byte_strings.h"
#include "testing/compile_and_write.h"
#include "testing/generated_line.h"
#include "testing/memory_file_system.h"
#include "testing/sha256.h"
#include "testing/straight_geometry.h"
#include "testing/test_folder.h"

namespace compila {
namespace {

using test::byte_string;
using test::StringSink;

std::string real(double v) {
  const auto bits = std::bit_cast<uint64_t>(v);
  std::string out = byte_string({0x05, 0x00});
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  return out;
}

std::string in_order(const RouteTables& t) {
  StringSink sink;
  write_track(sink, t);
  return sink.bytes;
}

struct Positional {
  std::string bytes;
  std::vector<MemoryFileSystem::WriteAt> writes;
};

Positional at_positions(const RouteTables& t, GeometryThread wanted = GeometryThread::none,
                        const ThreadPatience& patience = {}, GeometryThread* went = nullptr) {
  MemoryFileSystem fs;
  fs.replace("g", [&](ByteSink& sink) {
    const GeometryThread w = write_geometry(sink, t, wanted, patience);
    if (went != nullptr) *went = w;
  });
  return {fs.files.at("g"), fs.writes_at};
}

// Whether this process can have a placed thread at all.
bool several_processors() {
  std::unique_ptr<PlacedThread> probe = PlacedThread::start([] {});
  if (probe == nullptr) return false;
  probe->join();
  return true;
}

// Every byte written once, in blocks that end on 64 KiB boundaries (the last ends the file).
void expect_whole_blocks(const Positional& p) {
  uint64_t written_ones = 0;
  for (const auto& w : p.writes) {
    written_ones += w.size;
    if (w.offset + w.size != p.bytes.size()) {
      EXPECT_EQ((w.offset + w.size) % 65536, 0u) << "write at " << w.offset;
    }
  }
  EXPECT_EQ(written_ones, p.bytes.size());
}

// Waits however long the placed thread takes: the thread computes every value.
constexpr ThreadPatience kPatient{std::chrono::seconds(30), std::chrono::seconds(30)};
// Gives up on the thread at once, as soon as a block is late, or after seven blocks: the
// writing thread takes over at the start, somewhere on the way or at a known block.
constexpr ThreadPatience kNoStart{std::chrono::microseconds(0), std::chrono::seconds(30)};
constexpr ThreadPatience kNoWait{std::chrono::seconds(30), std::chrono::microseconds(0)};
constexpr ThreadPatience kSevenBlocks{std::chrono::seconds(30), std::chrono::seconds(30), 7};

TEST(GeometryFile, AllXValuesThenAllYValuesEachWithItsTag) {
  const RouteTables t = test::straight_geometry(10);
  std::string x = byte_string({0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00});
  std::string y = byte_string({0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00});
  for (int m = 2; m <= 8; ++m) {
    x += real(0.0);
    y += real(m);
  }
  x += byte_string({0, 0, 0, 0});  // points 9 and 10 stay empty
  y += byte_string({0, 0, 0, 0});
  EXPECT_EQ(track_half_bytes(t.track_plan), 4u + 4u + 10u * 7u + 2u + 2u);
  EXPECT_EQ(in_order(t), x + y);
  EXPECT_EQ(at_positions(t).bytes, x + y);
}

TEST(GeometryFile, SeedTagsAsTheyStand) {
  RouteTables t;
  t.track_plan.created = true;
  t.track_plan.last_one = 0;
  t.track_plan.seed[0] = {-3.0, 32767.0, ValueType::integer};
  EXPECT_EQ(in_order(t), byte_string({0x02, 0x00, 0xFD, 0xFF, 0x02, 0x00, 0xFF, 0x7F}));

  // Created but never seeded (the general part stopped): every point empty.
  RouteTables u;
  u.lunghezza_estesa = 3;
  new_track(u);
  EXPECT_EQ(in_order(u), std::string(16, '\0'));
  EXPECT_EQ(at_positions(u).bytes, std::string(16, '\0'));

  EXPECT_EQ(in_order(RouteTables{}), "");  // never created
}

// Halves shorter than a block, exactly a block long (the y values start on a boundary), and
// longer, with a geometry cut short by a failed curve: both ways give the same bytes, and
// every positional write but the last ends on a 64 KiB boundary, none overlaps another and
// together they cover the file.
TEST(GeometryFile, PositionalWritesEndOnBlockBoundariesAndGiveTheSameBytes) {
  struct Case {
    int32_t last_one;
    int32_t curve_up_to;  // the last metre of a curve that ends the steps; 0 = the straight tail
    uint64_t meta;
  };
  const Case cases[] = {
      {10, 0, 82},         {3000, 0, 29982},   {6773, 6499, 65536},
      {6774, 6499, 65538}, {20000, 0, 199982}, {317000, 0, 3169982},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_one);
    RouteTables t;
    t.lunghezza_estesa = c.last_one;
    new_track(t);
    seed_track(t);
    int32_t i = 2;
    if (c.curve_up_to > 0) {
      ASSERT_TRUE(follow_curve(t, i, c.curve_up_to - 300, 300, 0.002));
    } else {
      complete_track(t, i);
    }
    ASSERT_EQ(track_half_bytes(t.track_plan), c.meta);
    const Positional p = at_positions(t);
    EXPECT_EQ(p.bytes, in_order(t));
    ASSERT_EQ(p.bytes.size(), 2 * c.meta);

    std::vector<bool> written(p.bytes.size(), false);
    for (const auto& w : p.writes) {
      const uint64_t fine = w.offset + w.size;
      EXPECT_LE(w.size, 65536u);
      if (fine != p.bytes.size()) {
        EXPECT_EQ(fine % 65536, 0u) << "write at " << w.offset;
      }
      for (uint64_t k = w.offset; k < fine; ++k) {
        ASSERT_FALSE(written[k]) << "byte " << k << " written twice";
        written[k] = true;
      }
    }
    EXPECT_EQ(std::count(written.begin(), written.end(), false), 0);
  }
}

// A line of the file cases below, with the digest of its geometry file.
struct WholeFile {
  const char* name;
  std::string line;
  const char* sha256;
};

// The geometry files as they were when the geometry was a table of points: the built-in line
// and the generated lines of 310 and 1000 km.
const std::vector<WholeFile>& whole_files() {
  static const std::vector<WholeFile> files{
      {"built-in line", text_in_bytes(linea_text()),
       "8485abacc634b31722b20eb413c5c282216d2eb2b0f5f1a73e2729fd3fb9c7f2"},
      {"310 km", generated_line(310000),
       "fdb7702a2726b059c6e98bbfe013d389c70dfa214898cfd6eec6ffd4b98e76f0"},
      {"1000 km", generated_line(1000000),
       "73da77c14603351369a0ec3b070cc6f26c73cf0cab045ce2ef5c7d2ae7691ebf"},
  };
  return files;
}

RouteTables compiled_line(const std::string& line) {
  RouteTables t;
  t.nome_linea = "Torvellanza_Marsega";
  t.nome_treno = "KT 730";
  MemorySourceTexts sources(line, kEmptyTreno);
  compila_scenario(t, 1, sources);
  return t;
}

TEST(GeometryFile, WholeFilesAreThoseOfTheTableOfPoints) {
  for (const WholeFile& c : whole_files()) {
    SCOPED_TRACE(c.name);
    const RouteTables t = compiled_line(c.line);
    ASSERT_EQ(t.codice_errore, 0);
    const Positional p = at_positions(t);
    EXPECT_EQ(sha256_hex(p.bytes), c.sha256);
    EXPECT_EQ(sha256_hex(in_order(t)), c.sha256);
    StringSink sink;
    write_track(sink, t);  // the writer the run uses
    EXPECT_EQ(sha256_hex(sink.bytes), c.sha256);
  }
}

// The same files computed on a placed thread while the blocks are written, and with the
// writing thread taking over from it at its start or on the way: the same bytes, each written
// once, in whole blocks.
TEST(GeometryFile, APlacedThreadGivesTheSameFiles) {
  if (!several_processors()) GTEST_SKIP() << "one processor: the writer computes alone";
  for (const WholeFile& c : whole_files()) {
    SCOPED_TRACE(c.name);
    const RouteTables t = compiled_line(c.line);
    ASSERT_EQ(t.codice_errore, 0);
    GeometryThread went = GeometryThread::none;
    const Positional placed = at_positions(t, GeometryThread::placed, kPatient, &went);
    EXPECT_EQ(went, GeometryThread::placed);
    EXPECT_EQ(sha256_hex(placed.bytes), c.sha256);
    expect_whole_blocks(placed);
    for (const ThreadPatience& impatient : {kNoStart, kNoWait, kSevenBlocks}) {
      const Positional p = at_positions(t, GeometryThread::placed, impatient, &went);
      // A thread may start before an impatience of 0 µs is over, never finish after one.
      if (impatient.start.count() > 0) {
        EXPECT_EQ(went, GeometryThread::none);
      }
      EXPECT_EQ(sha256_hex(p.bytes), c.sha256);
      expect_whole_blocks(p);
    }
  }
}

// Small geometries and sinks that write only in order stay on the writing thread.
TEST(GeometryFile, SmallGeometriesAndOrderedSinksStayOnOneThread) {
  const RouteTables small = test::straight_geometry(20000);  // about 200 kB a half
  GeometryThread went = GeometryThread::placed;
  const Positional p = at_positions(small, GeometryThread::placed, kPatient, &went);
  EXPECT_EQ(went, GeometryThread::none);
  EXPECT_EQ(p.bytes, in_order(small));

  const RouteTables large = test::straight_geometry(317000);
  StringSink sink;
  EXPECT_EQ(write_geometry(sink, large, GeometryThread::placed, kPatient), GeometryThread::none);
  EXPECT_EQ(sink.bytes, at_positions(large).bytes);
}

// Fails the n-th positional write, as a full disk would.
class FailingWriteAt : public FileOps {
 public:
  explicit FailingWriteAt(int n) : n_(n) {}
  std::string write_at(std::FILE* file, uint64_t offset, const char* data, size_t size) override {
    // The counter passes zero once, so just the n-th call fails and later ones would go through.
    if (--n_ == 0) return "No space left on device";
    return FileOps::write_at(file, offset, data, size);
  }
  // A fixed value makes the temporary's name predictable, as the expected message in the test
  // below needs.
  uint64_t random() override { return 0; }

 private:
  int n_;
};

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GeometryFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  for (int n : {1, 2, 40}) {
    for (GeometryThread wanted : {GeometryThread::none, GeometryThread::placed}) {
      SCOPED_TRACE(n);
      SCOPED_TRACE(wanted == GeometryThread::placed ? "placed thread" : "one thread");
      TestFolder folder;
      const FileNames names{folder.path().string(), "Torvellanza_Marsega", "KT 730"};
      std::ofstream(names.linea_dat(), std::ios::binary) << "old geometry";
      FailingWriteAt ops(n);
      NativeFileSystem files(ops);
      const RouteTables t = test::straight_geometry(317000);
      try {
        files.replace(names.linea_dat(),
                      [&](ByteSink& sink) { write_geometry(sink, t, wanted, kPatient); });
        ADD_FAILURE() << "the failed write went unnoticed";
      } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write '" + names.linea_dat() +
                                             "': No space left on device (temporary "
                                             "'~compila-0000000000.tmp')");
      }
      EXPECT_EQ(slurp(names.linea_dat()), "old geometry");
      EXPECT_EQ(folder.entries(), 1u);
    }
  }
}

TEST(GeometryFile, OnDiskFileWrittenAtOffsetsIsWhole) {
  TestFolder folder;
  const std::string path = folder.file("Torvellanza_Marsega_linea.dat");
  std::ofstream(path, std::ios::binary) << std::string(7000000, 'z');  // older and longer
  const RouteTables t = test::straight_geometry(317000);
  native_file_system().replace(path, [&t](ByteSink& sink) { write_track(sink, t); });
  EXPECT_EQ(slurp(path), in_order(t));
}

}  // namespace
}  // namespace compila
