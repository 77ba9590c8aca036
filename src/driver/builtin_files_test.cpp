// What the simulator relies on in the six files of the built-in run: their exact bytes,
// the markers and identity codes stamped into them, and that the binary layouts read back
// into tables that write the same bytes again.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "driver/run.h"
#include "output/binary_writers.h"
#include "scenario/binary_format.h"
#include "testing/byte_strings.h"
#include "testing/memory_file_system.h"
#include "testing/route_records.h"
#include "testing/sha256.h"

namespace compila {
namespace {

class QuietPlatform : public Platform {
 public:
  void show_wait_notice() override {}
  void show_message(const std::string& text) override { ADD_FAILURE() << text; }
  std::string program_folder() override { return "run"; }
};

using test::StringSink;

// The built-in run's files by name, from one run into memory.
const std::map<std::string, std::string>& file_della_corsa() {
  static const std::map<std::string, std::string> files = [] {
    QuietPlatform platform;
    MemoryFileSystem fs;
    EXPECT_EQ(form_load(platform, fs), 0);
    std::map<std::string, std::string> by_name;
    for (const auto& [path, bytes] : fs.files) {
      by_name[path.substr(path.find_last_of("/\\") + 1)] = bytes;
    }
    return by_name;
  }();
  return files;
}

const std::string& file(const std::string& name) {
  static const std::string missing;
  const auto it = file_della_corsa().find(name);
  if (it == file_della_corsa().end()) {
    ADD_FAILURE() << name << " was not written";
    return missing;
  }
  return it->second;
}

const std::string kDat = "Torvellanza_Marsega_KT 730.dat";
const std::string kSim = "Torvellanza_Marsega_KT 730.sim";
const std::string kLineaDat = "Torvellanza_Marsega_linea.dat";

TEST(BuiltinFiles, EachOfTheSixFilesHasItsDigest) {
  const std::map<std::string, std::string> digests{
      {kDat, "d9a6d138938b2c51633dbb50087b16e3d195be288b2377da92fe492c1cf1c8da"},
      {kSim, "4af0964a8823fe97540a29aa0ef5dcbc999ba4a2105582c0a5cb7b1ec08e73ef"},
      {"Torvellanza_Marsega_KT 730_note.txt",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"Torvellanza_Marsega_KT 730_rallentamenti.txt",
       "2570709090193110494bba2fc37dd7584f7bb478a6c7644bde6a8e580d00757b"},
      {"Torvellanza_Marsega_KT 730_scheda_treno.txt",
       "e15e1f5c2e8269c700d3c0cb0b4c70c12dcf13eee4312abf528032f2d1f80ecc"},
      {kLineaDat, "8485abacc634b31722b20eb413c5c282216d2eb2b0f5f1a73e2729fd3fb9c7f2"},
  };
  std::map<std::string, std::string> found;
  for (const auto& [name, bytes] : file_della_corsa()) found[name] = sha256_hex(bytes);
  EXPECT_EQ(found, digests);
}

TEST(BuiltinFiles, MarkersAndIdentityCodesAreStampedIntoTheFiles) {
  // Cell 1 starts at byte 15: the cell marker in valore_1, the first code in valore_2.
  const std::string& dat = file(kDat);
  ASSERT_GE(dat.size(), 30u);
  EXPECT_EQ(dat.substr(16, 4), std::string("\x43\x2D\x78\x07", 4));  // 11587, 1912
  const std::vector<CellaPercorso> cells = decodifica_percorso(dat);
  EXPECT_EQ(cells[1], (CellaPercorso{0, 11587, 1912, 0, 0, 0, 0, 0, 32, 100, 100}));

  // The table marker in numero_a of entry 85, the second code in its orario.
  const TabellaLetta tabella = decodifica_tabella(file(kSim));
  EXPECT_EQ(tabella[85], (VoceTabella{0, 1, 35600, 74200, 0, "Torvellanza_Marsega", 20713, 0, 0, 0,
                                      0, 0, 0, 0, 0, 21245}));
  EXPECT_EQ(tabella[86],
            (VoceTabella{0, 0, 257000, 4, 0, "KT 730", 0, 0, 13, 40, 30, 0, 0, 0, 0, 0}));
}

TEST(BuiltinFiles, EachBinaryFileReadsBackIntoTablesThatWriteTheSameBytes) {
  RouteTables t;
  t.percorso = decodifica_percorso(file(kDat));
  t.tabella = decodifica_tabella(file(kSim));
  const std::vector<PuntoTracciato> punti = punti_tracciato(decodifica_tracciato(file(kLineaDat)));
  const auto scritto = [&t](void (*writer)(ByteSink&, const RouteTables&)) {
    StringSink sink;
    writer(sink, t);
    return sink.bytes;
  };
  EXPECT_EQ(t.percorso.size(), 6341u);
  EXPECT_EQ(punti.size(), 317001u);
  // Compared whole: a mismatch would print six megabytes.
  EXPECT_TRUE(scritto(scrivi_percorso) == file(kDat));
  EXPECT_TRUE(scritto(scrivi_tabella) == file(kSim));
  StringSink geometry;
  write_geometry_points(geometry, punti);
  EXPECT_TRUE(geometry.bytes == file(kLineaDat));
}

}  // namespace
}  // namespace compila
