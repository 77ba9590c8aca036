/*
 * Tests the binary files byte by byte. The small helpers run one writer into a memory sink and
 * return its bytes, so the first tests can compare exact offsets for table entries and cells. The
 * round-trip tests then decode such bytes and compare the result with the tables they came from.
 * The last tests write the whole set, first to a memory file system that records replacements and
 * write sizes, then to a real folder, and check sizes, order and what happens to files already
 * there.
 */
#include "output/binary_writers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>

#include "compiler/geometry.h"
#include "platform/native_file_system.h"
#include "testing/byte_strings.h"
#include "testing/memory_file_system.h"
#include "testing/route_records.h"
#include "testing/straight_geometry.h"
#include "testing/test_folder.h"

namespace compila {
namespace {

using test::byte_string;
using test::StringSink;

// The writer is any callable taking a sink and the tables, so the table and the cell tests share
// this one path. The sink lives only for the call, and its bytes are returned as a copy.
template <typename Writer>
std::string scrivi(Writer writer, const RouteTables& t) {
  StringSink sink;
  writer(sink, t);
  return sink.bytes;
}

std::string tabella(const RouteTables& t) {
  return scrivi(scrivi_tabella, t);
}

TEST(TableFile, EmptyEntriesAre34ZeroBytesEach) {
  const std::string out = tabella(RouteTables{});
  // 34 bytes is an entry with an empty name: 14 before the name's count, 2 for the count and 18
  // after the name. The table has 87 entries, numbered from 0, so the smallest file is 2958 bytes.
  ASSERT_EQ(out.size(), 87u * 34u);
  EXPECT_EQ(out, std::string(87 * 34, '\0'));
}

TEST(TableFile, TrainEntryOfTheScenario) {
  RouteTables t;
  // 125 is 0x7D and 310000 is 0x0004BAF0, which comes out low byte first as F0 BA 04 00.
  t.tabella[voce::treno].inizio = 125;
  t.tabella[voce::treno].fine = 310000;
  t.tabella[voce::treno].posizione = 10;
  const std::string out = tabella(t);
  const std::string atteso = byte_string({0x00, 0x7D, 0x00, 0x00, 0x00, 0xF0, 0xBA, 0x04, 0x00,
                                          0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}) +
                             std::string(18, '\0');
  // No earlier entry has a name, so entry 84 starts at exactly 84 * 34.
  EXPECT_EQ(out.substr(84 * 34, 34), atteso);
  EXPECT_EQ(out.size(), 87u * 34u);
}

TEST(TableFile, NameIsItsByteCountThenItsBytes) {
  RouteTables t;
  // A name lengthens its entry and shifts every later one: 19 bytes here make entry 85 take 53
  // bytes, and entry 86 then starts at 85 * 34 + 53 instead of 86 * 34.
  t.tabella[voce::linea].nome = "Torvellanza_Marsega";
  t.tabella[voce::ripetizione].nome = "KT 730";
  t.tabella[voce::ripetizione].numero_a = 0x0102;
  const std::string out = tabella(t);
  ASSERT_EQ(out.size(), 2958u + 19u + 6u);
  const std::string voce_85 = out.substr(85 * 34, 53);
  EXPECT_EQ(voce_85.substr(0, 14), std::string(14, '\0'));
  // 0x13 is 19, the byte count of the name. No terminator follows the name: the 18 bytes of the
  // remaining fields start right after it.
  EXPECT_EQ(voce_85.substr(14, 2), byte_string({0x13, 0x00}));
  EXPECT_EQ(voce_85.substr(16, 19), "Torvellanza_Marsega");
  EXPECT_EQ(voce_85.substr(35), std::string(18, '\0'));
  // Entry 86 follows directly.
  const std::string voce_86 = out.substr(85 * 34 + 53);
  EXPECT_EQ(voce_86.substr(14, 8), byte_string({0x06, 0x00}) + "KT 730");
  EXPECT_EQ(voce_86.substr(22, 2), byte_string({0x02, 0x01}));
}

// The values are chosen so that a swapped byte order, a lost sign or two exchanged fields changes
// the bytes. Offsets after the name are written as n plus a constant, with n being 3 here.
TEST(TableFile, EveryFieldOfAnEntryAtItsOffset) {
  RouteTables t;
  VoceTabella& v = t.tabella[1];
  v.tipo = 0xA1;
  v.inizio = 0x01020304;
  v.fine = -2;
  v.posizione = 0x7F0A0B0C;
  v.opzione_a = 0xB2;
  // The literal is split because a hex escape takes every hex digit that follows: joined, b and c
  // would be read as part of the escape.
  v.nome =
      "\xE9"
      "bc";
  v.numero_a = 0x1122;
  v.numero_b = -32768;
  v.numero_c = 0x3344;
  v.numero_d = -3;
  v.numero_e = 0x5566;
  v.opzione_b = 0xC3;
  v.opzione_c = 0xD4;
  v.opzione_d = 0xE5;
  v.opzione_e = 0xF6;
  v.orario = std::bit_cast<int32_t>(0x8899AABBu);
  const std::string out = tabella(t);
  ASSERT_EQ(out.size(), 2958u + 3u);
  const std::string atteso = byte_string({
      0xA1,                    // 0 tipo
      0x04, 0x03, 0x02, 0x01,  // 1 inizio
      0xFE, 0xFF, 0xFF, 0xFF,  // 5 fine
      0x0C, 0x0B, 0x0A, 0x7F,  // 9 posizione
      0xB2,                    // 13 opzione_a
      0x03, 0x00,              // 14 byte count
      0xE9, 0x62, 0x63,        // 16 nome
      0x22, 0x11,              // 16+n numero_a
      0x00, 0x80,              // 18+n numero_b
      0x44, 0x33,              // 20+n numero_c
      0xFD, 0xFF,              // 22+n numero_d
      0x66, 0x55,              // 24+n numero_e
      0xC3, 0xD4, 0xE5, 0xF6,  // 26+n opzione_b to opzione_e
      0xBB, 0xAA, 0x99, 0x88,  // 30+n orario
  });
  ASSERT_EQ(atteso.size(), 37u);
  const std::string voce_1 = out.substr(34, 37);
  // Comparing byte by byte names the offset that differs, and the cast to unsigned keeps bytes
  // such as 0xE9 from being handled as negative chars.
  for (size_t i = 0; i < atteso.size(); ++i) {
    EXPECT_EQ(static_cast<uint8_t>(voce_1[i]), static_cast<uint8_t>(atteso[i])) << "offset " << i;
  }
  // The neighbours stay zero, so no field spills over the start or the end of the entry: 34 bytes
  // before it and 85 empty entries after it.
  EXPECT_EQ(out.substr(0, 34), std::string(34, '\0'));
  EXPECT_EQ(out.substr(34 + 37), std::string(85 * 34, '\0'));
}

TEST(TableFile, NameLengthMustFitItsCount) {
  RouteTables t;
  // 65535 is the largest count that 16 bits hold, stored as FF FF. One byte more has to be
  // refused, since its count would wrap to 0 and a reader would lose its place in the file.
  t.tabella[80].nome = std::string(65535, 'x');
  const std::string out = tabella(t);
  EXPECT_EQ(out.size(), 2958u + 65535u);
  EXPECT_EQ(out.substr(80 * 34 + 14, 2), byte_string({0xFF, 0xFF}));

  t.tabella[80].nome.push_back('x');
  StringSink sink;
  EXPECT_THROW(scrivi_tabella(sink, t), NameTooLong);
}

// A cell takes 15 bytes: one for the kind, four 16-bit values and six single bytes. Cell 2 of four
// therefore covers bytes 30 to 44, with untouched cells on both sides to show any spill.
TEST(CellFile, EveryFieldOfACellAtItsOffset) {
  RouteTables t;
  t.percorso.assign(4, CellaPercorso{});
  CellaPercorso& c = t.percorso[2];
  c.tipo = 0xA1;
  c.valore_1 = 0x1234;
  c.valore_2 = -2;
  c.valore_3 = 0x5678;
  c.valore_4 = -32768;
  c.tempo = 0xB2;
  c.preavviso = 0xC3;
  c.montagna = 0xD4;
  c.velocita = 0xE5;
  c.pendenza = 0xF6;
  c.aderenza = 0x07;
  const std::string out = scrivi(scrivi_percorso, t);
  ASSERT_EQ(out.size(), 60u);
  const std::string atteso = byte_string(
      {0xA1, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x00, 0x80, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07});
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(static_cast<uint8_t>(out[30 + i]), static_cast<uint8_t>(atteso[i])) << "offset " << i;
  }
  EXPECT_EQ(out.substr(0, 30), std::string(30, '\0'));
  EXPECT_EQ(out.substr(45), std::string(15, '\0'));
}

FileNames nomi(const std::string& folder = "F") {
  return FileNames{folder, "Torvellanza_Marsega", "KT 730"};
}

// The tables of the embedded scenario: route length 310000.
RouteTables scenario() {
  // The 6341 cells include the one at index 0, so there is one more than the count in
  // `numero_celle`. At 15 bytes each they give the 95115 bytes that the size tests expect.
  RouteTables t = test::straight_geometry(317000);
  t.crea_tracciato = 1;
  t.numero_celle = 6340;
  t.percorso.assign(6341, CellaPercorso{});
  t.percorso_creato = true;
  t.tabella[voce::linea].nome = "Torvellanza_Marsega";
  t.tabella[voce::ripetizione].nome = "KT 730";
  return t;
}

TEST(WrittenFiles, CellsRoundTripThroughTheFile) {
  RouteTables t;
  // An empty cell, one with distinct bytes in every field, one at the limits of the types and one
  // that looks like a real signal cell, with its speed and slope encoded.
  t.percorso = {
      {},
      {0xA1, 0x1234, -2, 0x5678, -32768, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07},
      {255, 32767, -1, 1, 0, 1, 2, 3, 4, 5, 6},
      {tipo_cella::segnale, 41, 30, 20, 72, 101, 84, 11, codifica_velocita(160),
       codifica_pendenza(-10), 100},
  };
  const std::string bytes = scrivi(scrivi_percorso, t);
  ASSERT_EQ(bytes.size(), 4 * kByteCella);
  EXPECT_EQ(decodifica_percorso(bytes), t.percorso);
}

TEST(WrittenFiles, TableRoundTripsThroughTheFile) {
  RouteTables t;
  // Every field depends on the entry number or sits at an extreme, so entries read back in the
  // wrong order would not compare equal. The 8-bit casts may wrap: for entry 86, 86 + 170 is 256
  // and is stored as 0. Entry 0 keeps its defaults.
  for (int e = 1; e < kVociTabella; ++e) {
    VoceTabella& v = t.tabella[static_cast<size_t>(e)];
    v.tipo = static_cast<uint8_t>(e + 170);
    v.inizio = -1000 * e;
    v.fine = std::numeric_limits<int32_t>::max() - e;
    v.posizione = std::numeric_limits<int32_t>::min() + e;
    v.opzione_a = static_cast<uint8_t>(e);
    v.numero_a = static_cast<int16_t>(-e);
    v.numero_b = static_cast<int16_t>(32767 - e);
    v.numero_c = -32768;
    v.numero_d = static_cast<int16_t>(e * 300);
    v.numero_e = 1;
    v.opzione_b = 0xC3;
    v.opzione_c = 0xD4;
    v.opzione_d = static_cast<uint8_t>(255 - e);
    v.opzione_e = 0xF6;
    v.orario = std::bit_cast<int32_t>(0x8899AABBu) + e;
  }
  t.tabella[1].nome = "A";
  // The length is given because the name holds a zero byte, at which a plain C string would end.
  // It shows that names are carried as counted bytes, whatever their encoding.
  t.tabella[2].nome = std::string("Citt\xE0\x80\0z", 8);
  t.tabella[voce::prima_didascalia].nome = std::string(kMaxNameBytes, 'x');
  t.tabella[voce::linea].nome = "Torvellanza_Marsega";
  t.tabella[voce::ripetizione].nome = "KT 730";
  const std::string bytes = scrivi(scrivi_tabella, t);
  // The name lengths in the sum follow the order of the assignments above, 65535 being the longest
  // name allowed.
  ASSERT_EQ(bytes.size(), 87 * kByteVoceSenzaNome + 1 + 8 + 65535 + 19 + 6);
  EXPECT_EQ(decodifica_tabella(bytes), t.tabella);
}

// The geometry file of a table of points, as decoded ones are written back.
std::string points_file(const std::vector<PuntoTracciato>& punti) {
  StringSink sink;
  write_geometry_points(sink, punti);
  return sink.bytes;
}

TEST(WrittenFiles, GeometryRoundTripsThroughTheFile) {
  const std::vector<PuntoTracciato> punti = {
      {0.0, 0.0, TipoValore::intero},
      {-3.0, 32767.0, TipoValore::intero},
      {1000.5, -0.25, TipoValore::reale},
      {std::numeric_limits<double>::max(), -0.0, TipoValore::reale},
      {std::numeric_limits<double>::infinity(), 5e-324, TipoValore::reale},
      {0.0, 0.0, TipoValore::vuoto},
  };
  const std::string bytes = points_file(punti);
  // Each half holds the same kinds in the same order: two integers of 4 bytes, three doubles of 10
  // and an empty value of 2. That is 40 bytes a half and 80 in all.
  ASSERT_EQ(bytes.size(), 2 * (4 + 4 + 10 + 10 + 10 + 2));
  const TracciatoLetto letto = decodifica_tracciato(bytes);
  const TracciatoLetto atteso{
      {{TipoValore::intero, 0, 0.0},
       {TipoValore::intero, -3, 0.0},
       {TipoValore::reale, 0, 1000.5},
       {TipoValore::reale, 0, std::numeric_limits<double>::max()},
       {TipoValore::reale, 0, std::numeric_limits<double>::infinity()},
       {TipoValore::vuoto, 0, 0.0}},
      {{TipoValore::intero, 0, 0.0},
       {TipoValore::intero, 32767, 0.0},
       {TipoValore::reale, 0, -0.25},
       {TipoValore::reale, 0, -0.0},
       {TipoValore::reale, 0, 5e-324},
       {TipoValore::vuoto, 0, 0.0}},
  };
  EXPECT_EQ(letto, atteso);
  // -0.0 compares equal to 0.0, so the comparison above cannot tell whether the sign survived.
  EXPECT_TRUE(std::signbit(letto.y[3].reale));
  EXPECT_EQ(punti_tracciato(letto), punti);
}

TEST(WrittenFiles, NotANumberKeepsItsBits) {
  // A NaN is not equal even to itself, so the bits are compared. The payload 0x123 shows that the
  // value is not replaced by a standard NaN, and the negated one differs only in its sign bit.
  const double nan = std::bit_cast<double>(0x7FF8000000000123u);
  const TracciatoLetto letto = decodifica_tracciato(points_file({{nan, -nan, TipoValore::reale}}));
  ASSERT_EQ(letto.x.size(), 1u);
  EXPECT_EQ(std::bit_cast<uint64_t>(letto.x[0].reale), 0x7FF8000000000123u);
  EXPECT_EQ(std::bit_cast<uint64_t>(letto.y[0].reale), 0xFFF8000000000123u);
}

TEST(BinaryFiles, SizesOfTheScenarioFiles) {
  MemoryFileSystem fs;
  scrivi_file_binari(fs, nomi(), scenario());
  const FileNames n = nomi();
  EXPECT_EQ(fs.replaced, (std::vector<std::string>{n.linea_dat(), n.sim(), n.dat()}));
  // This fits 317001 points of which two are integers and two are empty: each half is 2 * 4 +
  // 316997 * 10 + 2 * 2 = 3169982 bytes, and the file has two halves.
  EXPECT_EQ(fs.files.at(n.linea_dat()).size(), 6339964u);
  EXPECT_EQ(fs.files.at(n.sim()).size(), 2958u + 19u + 6u);
  EXPECT_EQ(fs.files.at(n.dat()).size(), 95115u);
  // The geometry goes out in pieces, never as one second copy of the whole table.
  EXPECT_LT(fs.largest_write, 6339964u / 4);
}

TEST(BinaryFiles, NoGeometryFileWhenNotAskedFor) {
  MemoryFileSystem fs;
  const FileNames n = nomi();
  // A geometry left by an earlier run must be neither rewritten nor removed when none is asked
  // for.
  fs.files[n.linea_dat()] = "old geometry";
  RouteTables t = scenario();
  t.crea_tracciato = 0;
  scrivi_file_binari(fs, n, t);
  EXPECT_EQ(fs.replaced, (std::vector<std::string>{n.sim(), n.dat()}));
  EXPECT_EQ(fs.files.at(n.linea_dat()), "old geometry");
}

TEST(BinaryFiles, NameTooLongWritesNoFileAtAll) {
  MemoryFileSystem fs;
  RouteTables t = scenario();
  // The geometry comes first in the set and the table with the bad name after it, so an empty file
  // system shows that the geometry was not left behind either.
  t.tabella[3].nome = std::string(70000, 's');
  EXPECT_THROW(scrivi_file_binari(fs, nomi(), t), NameTooLong);
  EXPECT_TRUE(fs.files.empty());
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BinaryFiles, OnDiskFilesReplaceOlderLongerOnesWhole) {
  const TestFolder folder;
  const FileNames n = nomi(folder.path().string());
  // The old file is longer than the 95115 bytes to come, so writing over it in place would leave a
  // tail of z. The temporary stream closes at the end of the statement, before the writer runs.
  std::ofstream(n.dat(), std::ios::binary) << std::string(200000, 'z');
  std::ofstream(n.linea_dat(), std::ios::binary) << "old geometry";

  RouteTables t = scenario();
  t.crea_tracciato = 0;
  t.percorso[1].valore_1 = 0x0A0B;
  NativeFileSystem disk;
  scrivi_file_binari(disk, n, t);

  const std::string dat = slurp(n.dat());
  EXPECT_EQ(dat.size(), 95115u);
  // Cell 1 starts at byte 15: its kind is 0, then 0x0A0B follows low byte first.
  EXPECT_EQ(dat.substr(15, 3), byte_string({0x00, 0x0B, 0x0A}));
  EXPECT_EQ(slurp(n.sim()).size(), 2983u);
  EXPECT_EQ(slurp(n.linea_dat()), "old geometry");
  // Only the three named files are in the folder, so no temporary file is left behind.
  EXPECT_EQ(folder.entries(), 3u);
}

}  // namespace
}  // namespace compila
