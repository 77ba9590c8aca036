/*
 * Pins the byte order of put_le and take_le, then feeds damaged files to the three decoders and
 * compares the whole text of each refusal. Small adapters give the decoders one signature, so a
 * single list of cases can drive them all through refusal(). The damaged tables are cut from one
 * table of zero bytes with empty names, where entry e starts at byte 34 * e.
 */
#include "scenario/binary_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "testing/byte_strings.h"
#include "testing/route_records.h"

namespace compila {
namespace {

TEST(BinaryFormat, LittleEndianPutAndGetOfEveryWidth) {
  char out[8] = {};
  EXPECT_EQ(put_le<2>(out, 0x1234), out + 2);
  EXPECT_EQ(std::string(out, 2), "\x34\x12");
  // The bit_cast keeps the two's complement pattern: -2 becomes 0xFFFFFFFE, stored as FE FF FF FF.
  put_le<4>(out, std::bit_cast<uint32_t>(int32_t{-2}));
  EXPECT_EQ(std::string(out, 4), "\xFE\xFF\xFF\xFF");
  put_le<8>(out, 0x0102030405060708u);
  EXPECT_EQ(std::string(out, 8), "\x08\x07\x06\x05\x04\x03\x02\x01");
  EXPECT_EQ(take_le<8>(out), 0x0102030405060708u);
  // A byte with its high bit set must not be sign-extended: take_le goes through unsigned char, so
  // F6 reads as 246 even where char is signed.
  EXPECT_EQ(take_le<1>("\xF6"), 0xF6u);
  EXPECT_EQ(take_le<2>("\x00\x80"), 0x8000u);
  EXPECT_EQ(take_le<4>("\xBB\xAA\x99\x88"), 0x8899AABBu);
}

// Turns the outcome of a decoder into a string: the message of its BinaryFormatError, or
// "accepted" when it throws nothing, which matches no expected message. An exception of another
// type passes through and fails the test.
std::string refusal(std::string (*decode)(std::string_view), const std::string& bytes) {
  try {
    decode(bytes);
  } catch (const BinaryFormatError& e) {
    return e.what();
  }
  return "accepted";
}

// The decoders return different types, so these wrappers drop the result to fit the one function
// pointer type of Case. Only the throw matters.
std::string cells(std::string_view b) {
  decode_route(b);
  return {};
}
std::string table(std::string_view b) {
  decode_table(b);
  return {};
}
std::string geometry(std::string_view b) {
  decode_track(b);
  return {};
}

// An empty-named entry with the count of its name set to n.
std::string empty_entry(uint16_t n = 0) {
  std::string v(kEntryBytesWithoutName, '\0');
  // Bytes 14 and 15 are the name count, low byte first: 500 is 0x01F4, stored as F4 01. No name
  // bytes are added, so a nonzero count claims bytes that the caller must append or leave out.
  v[14] = static_cast<char>(n & 0xFF);
  v[15] = static_cast<char>(n >> 8);
  return v;
}

std::string empty_table() {
  std::string out;
  for (int e = 0; e < kTableEntries; ++e) out += empty_entry();
  return out;
}

TEST(BinaryFormat, DamagedFilesAreRefusedAtTheirByte) {
  // 87 entries of 34 bytes, 2958 in all.
  const std::string sim = empty_table();
  const std::string r = "not a route-cell file: ";
  const std::string s = "not a table (.sim) file: ";
  const std::string g = "not a geometry (_linea.dat) file: ";
  struct Case {
    std::string (*decode)(std::string_view);
    std::string bytes;
    std::string message;
  };
  // The byte in a message is where the broken field starts, not where the file ends. Entry 3
  // starts at 102, so its inizio is at 103 although the cut leaves 105 bytes. A cut between
  // entries reports the count of whole entries instead. Literals holding NUL bytes carry an
  // explicit length, as the conversion from a plain literal would stop at the first NUL.
  const std::vector<Case> cases{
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
      {table, empty_entry(500) + "x",
       s + "the name of entry 0 at byte 16 holds 500 bytes, past the end of the file"},
      {table, empty_entry() + empty_entry(2).substr(0, 16) + "ab",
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
  for (const Case& c : cases) EXPECT_EQ(refusal(c.decode, c.bytes), c.message);
}

}  // namespace
}  // namespace compila
