/*
 * Checks the binary encodings in both directions: small numbers against fixed bytes, then whole
 * files, which the real writers put into a memory sink and the decoders read back. A round trip
 * shows that writer and reader agree, but a layout mistake shared by both would pass it, so the
 * refusal cases also pin byte positions through the messages. Where plain equality would hide a
 * difference, as with a negative zero or a not-a-number, the sign or the bits are checked as well.
 * The tests share no state; each builds its own tables.
 */
#include "output/binary_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "output/binary_writers.h"
#include "testing/byte_strings.h"
#include "testing/route_records.h"

namespace compila {
namespace {

using test::StringSink;

// Takes the writer as a parameter so that the cell, table and geometry tests all get their file as
// one string, without touching a disk.
template <typename Writer>
std::string scrivi(Writer writer, const RouteTables& t) {
  StringSink sink;
  writer(sink, t);
  return sink.bytes;
}

TEST(BinaryFormat, LittleEndianPutAndGetOfEveryWidth) {
  char out[8] = {};
  EXPECT_EQ(metti_le<2>(out, 0x1234), out + 2);
  EXPECT_EQ(std::string(out, 2), "\x34\x12");
  // The cast to uint32_t comes before the widening to 64 bits: -2 becomes 0xFFFFFFFE, whose low
  // byte FE is stored first.
  metti_le<4>(out, std::bit_cast<uint32_t>(int32_t{-2}));
  EXPECT_EQ(std::string(out, 4), "\xFE\xFF\xFF\xFF");
  metti_le<8>(out, 0x0102030405060708u);
  EXPECT_EQ(std::string(out, 8), "\x08\x07\x06\x05\x04\x03\x02\x01");
  EXPECT_EQ(prendi_le<8>(out), 0x0102030405060708u);
  // A plain char holding F6 may be negative; prendi_le goes through unsigned char, so no sign bits
  // spread into the result.
  EXPECT_EQ(prendi_le<1>("\xF6"), 0xF6u);
  EXPECT_EQ(prendi_le<2>("\x00\x80"), 0x8000u);
  EXPECT_EQ(prendi_le<4>("\xBB\xAA\x99\x88"), 0x8899AABBu);
}

TEST(BinaryFormat, GradientAndSpeedBytes) {
  struct Pendenza {
    int64_t gradiente;
    uint8_t byte;
  };
  // The byte is the gradient plus 100, so -100 to 155 fit. Outside that range it wraps modulo 256:
  // 156 gives 256 and is stored as 0, -101 gives -1 and is stored as 255. A wrapped value cannot
  // be told apart when read: byte 0 decodes to -100.
  for (const Pendenza& p : std::vector<Pendenza>{
           {6, 106}, {0, 100}, {-10, 90}, {-100, 0}, {155, 255}, {156, 0}, {-101, 255}}) {
    EXPECT_EQ(codifica_pendenza(p.gradiente), p.byte) << p.gradiente;
  }
  EXPECT_EQ(gradiente_di(106), 6);
  EXPECT_EQ(gradiente_di(0), -100);
  EXPECT_EQ(gradiente_di(255), 155);

  struct Velocita {
    int32_t km_h;
    uint8_t byte;
  };
  // The byte counts steps of 5 km/h, rounded to the nearest: 12 / 5 = 2.4 gives 2 and 13 / 5 = 2.6
  // gives 3. The top is 255 * 5 = 1275; 1280 would need 256 and wraps to 0.
  for (const Velocita& v : std::vector<Velocita>{
           {160, 32}, {100, 20}, {0, 0}, {12, 2}, {13, 3}, {1275, 255}, {1280, 0}}) {
    EXPECT_EQ(codifica_velocita(v.km_h), v.byte) << v.km_h;
  }
  EXPECT_EQ(km_h_di(32), 160);
  EXPECT_EQ(km_h_di(255), 1275);
}

TEST(BinaryFormat, CellsRoundTripThroughTheFile) {
  RouteTables t;
  // The cells mix a default record, bytes above 127 and the 16-bit extremes, so a field read with
  // the wrong sign or width comes back changed.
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

TEST(BinaryFormat, TableRoundTripsThroughTheFile) {
  RouteTables t;
  // Entry 0 stays at its defaults. The other values depend on e, so an entry decoded into the
  // wrong place differs from its neighbours; the cast lets e + 170 wrap to 0 at e = 86.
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
  // The explicit length 8 keeps the zero byte inside the name; without it the string would end
  // before the z. The name is bounded by its count, not by a terminator.
  t.tabella[2].nome = std::string("Citt\xE0\x80\0z", 8);
  t.tabella[voce::prima_didascalia].nome = std::string(kMaxByteNome, 'x');
  t.tabella[voce::linea].nome = "Torvellanza_Marsega";
  t.tabella[voce::ripetizione].nome = "KT 730";
  const std::string bytes = scrivi(scrivi_tabella, t);
  // 87 entries of 34 bytes make 2958, and the five names add their own lengths. Each name shifts
  // the entries behind it, so the decoder must follow the counts to find them.
  ASSERT_EQ(bytes.size(), 87 * kByteVoceSenzaNome + 1 + 8 + 65535 + 19 + 6);
  EXPECT_EQ(decodifica_tabella(bytes), t.tabella);
}

TEST(BinaryFormat, GeometryRoundTripsThroughTheFile) {
  RouteTables t;
  // These points go in directly, without a plan, so scrivi_tracciato writes them as they stand.
  // They cover the three tags and the edges of the double range, down to the smallest subnormal,
  // 5e-324.
  t.tracciato = {
      {0.0, 0.0, TipoValore::intero},
      {-3.0, 32767.0, TipoValore::intero},
      {1000.5, -0.25, TipoValore::reale},
      {std::numeric_limits<double>::max(), -0.0, TipoValore::reale},
      {std::numeric_limits<double>::infinity(), 5e-324, TipoValore::reale},
      {0.0, 0.0, TipoValore::vuoto},
  };
  const std::string bytes = scrivi(scrivi_tracciato, t);
  // One half takes 4 bytes per integer point, 10 per double and 2 per empty point, 40 in all; x
  // and y carry the same tags, so the file is twice that.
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
  // -0.0 compares equal to 0.0, so the comparison above would not notice a lost sign.
  EXPECT_TRUE(std::signbit(letto.y[3].reale));
  EXPECT_EQ(punti_tracciato(letto), t.tracciato);
}

// A not-a-number is unequal even to itself, so the bits are compared. The low bits 0x123 show that
// the payload survives, and negating the value sets the top bit, turning 7FF8 into FFF8.
TEST(BinaryFormat, NotANumberKeepsItsBits) {
  RouteTables t;
  const double nan = std::bit_cast<double>(0x7FF8000000000123u);
  t.tracciato = {{nan, -nan, TipoValore::reale}};
  const TracciatoLetto letto = decodifica_tracciato(scrivi(scrivi_tracciato, t));
  ASSERT_EQ(letto.x.size(), 1u);
  EXPECT_EQ(std::bit_cast<uint64_t>(letto.x[0].reale), 0x7FF8000000000123u);
  EXPECT_EQ(std::bit_cast<uint64_t>(letto.y[0].reale), 0xFFF8000000000123u);
}

// Turns a refusal into its message so that cases can be compared as strings. Another kind of
// exception is not caught here and fails the test.
std::string refusal(std::string (*decode)(std::string_view), const std::string& bytes) {
  try {
    decode(bytes);
  } catch (const BinaryFormatError& e) {
    return e.what();
  }
  return "accepted";
}

// The three decoders return different types; these wrappers drop the result and give them the one
// signature that refusal takes.
std::string cells(std::string_view b) {
  decodifica_percorso(b);
  return {};
}
std::string table(std::string_view b) {
  decodifica_tabella(b);
  return {};
}
std::string geometry(std::string_view b) {
  decodifica_tracciato(b);
  return {};
}

// An empty-named entry with the count of its name set to n.
std::string voce_vuota(uint16_t n = 0) {
  std::string v(kByteVoceSenzaNome, '\0');
  // The count goes in low byte first: 500 is 0x01F4, stored as F4 01. No name bytes are added, so
  // a count above 0 claims bytes that the caller must append or leave out on purpose.
  v[14] = static_cast<char>(n & 0xFF);
  v[15] = static_cast<char>(n >> 8);
  return v;
}

std::string tabella_vuota() {
  std::string out;
  for (int e = 0; e < kVociTabella; ++e) out += voce_vuota();
  return out;
}

TEST(BinaryFormat, DamagedFilesAreRefusedAtTheirByte) {
  const std::string sim = tabella_vuota();
  const std::string r = "not a route-cell file: ";
  const std::string s = "not a table (.sim) file: ";
  const std::string g = "not a geometry (_linea.dat) file: ";
  struct Caso {
    std::string (*decode)(std::string_view);
    std::string bytes;
    std::string message;
  };
  // Entries with empty names start at multiples of 34, so entry 3 starts at byte 102: its inizio
  // is at 103, its count at 116 and its numero_a at 118. A two-byte name in entry 1 moves numero_a
  // from 50 to 52. The geometry has no point count, so the values are counted and split in half:
  // three cannot be split, and four make two x and two y, whose tags must match point by point.
  const std::vector<Caso> cases{
      {cells, "", r + "it is empty"},
      {cells, std::string(16, '\0'), r + "its 16 bytes are not a whole number of 15-byte cells"},
      {cells, std::string(29, '\0'), r + "its 29 bytes are not a whole number of 15-byte cells"},
      {table, "", s + "it ends after 0 of its 87 entries"},
      {table, sim.substr(0, 34 * 86), s + "it ends after 86 of its 87 entries"},
      {table, sim.substr(0, 34 * 3 + 3),
       s + "entry 3 inizio at byte 103 runs past the end of the file"},
      {table, sim.substr(0, 34 * 3 + 14),
       s + "entry 3 name count at byte 116 runs past the end of the file"},
      {table, sim.substr(0, 34 * 3 + 16),
       s + "entry 3 numero_a at byte 118 runs past the end of the file"},
      {table, sim.substr(0, 34 * 3 + 16 + 13),
       s + "entry 3 opzione_e at byte 131 runs past the end of the file"},
      {table, sim.substr(0, sim.size() - 1),
       s + "entry 86 orario at byte 2954 runs past the end of the file"},
      {table, sim + "\x01\x02", s + "2 bytes follow its 87 entries"},
      {table, voce_vuota(500) + "x",
       s + "the name of entry 0 at byte 16 holds 500 bytes, past the end of the file"},
      {table, voce_vuota() + voce_vuota(2).substr(0, 16) + "ab",
       s + "entry 1 numero_a at byte 52 runs past the end of the file"},
      {geometry, "", g + "it is empty"},
      {geometry, "\x02", g + "element 0 tag at byte 0 runs past the end of the file"},
      {geometry, std::string("\x02\x00\x00\x00\x03\x00", 6),
       g + "element 1 at byte 4 has the tag 3 (only 0, 2 and 5 occur)"},
      {geometry, std::string("\x02\x00\x00\x00\x05\x00\x00\x00\x00", 9),
       g + "element 1 value at byte 6 runs past the end of the file"},
      {geometry, std::string("\x02\x00\x07", 3),
       g + "element 0 value at byte 2 runs past the end of the file"},
      {geometry, std::string("\x00\x00\x00\x00\x00\x00", 6),
       g + "it holds 3 values, not an x and a y for every point"},
      {geometry,
       std::string("\x02\x00\x00\x00\x00\x00", 6) + std::string("\x00\x00\x02\x00\x00\x00", 6),
       g + "point 0 has an int16 x but an empty y, so its two halves do not line up"},
      {geometry,
       std::string("\x05\x00", 2) + std::string(8, '\0') + std::string("\x02\x00\x01\x00", 4),
       g + "point 0 has a double x but an int16 y, so its two halves do not line up"},
  };
  // The whole message is compared, so a file refused for the wrong reason or at the wrong byte
  // also fails.
  for (const Caso& c : cases) EXPECT_EQ(refusal(c.decode, c.bytes), c.message);
}

}  // namespace
}  // namespace compila
