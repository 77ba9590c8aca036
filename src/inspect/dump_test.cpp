/*
 * Feeds hand-built bytes to read_cells, read_table and read_track, then checks the decoded values
 * and the text and JSON made from them. Bytes lays out little-endian fields, and entry and
 * trial_table use it to build a complete table. The refusal test cuts or alters such bytes and
 * looks for the reason in the DumpError. JSON is read back with nlohmann::json, so it is checked
 * for syntax as well as for values.
 */
#include "inspect/dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <string>

#include "inspect/dump_format.h"
#include "inspect/dump_json.h"
#include "testing/route_records.h"

namespace compila {
namespace {

// Little-endian bytes, written by hand so that the decoders are checked against the layout
// and not against the writers.
class Bytes {
 public:
  Bytes& u8(uint8_t v) { return put(v, 1); }
  // Signed values pass through the unsigned type of their own width, so -2 becomes FFFE and is
  // stored as FE FF.
  Bytes& i16(int16_t v) { return put(static_cast<uint16_t>(v), 2); }
  Bytes& i32(int32_t v) { return put(static_cast<uint32_t>(v), 4); }
  Bytes& f64(double v) { return put(std::bit_cast<uint64_t>(v), 8); }
  // A string is its length in two bytes and then its characters, with no terminator: "A" gives 01
  // 00 41.
  Bytes& text(const std::string& s) {
    i16(static_cast<int16_t>(s.size()));
    bytes_ += s;
    return *this;
  }
  const std::string& str() const { return bytes_; }

 private:
  Bytes& put(uint64_t v, int width) {
    // The lowest byte goes first, so 0x0304 is stored as 04 03.
    for (int k = 0; k < width; ++k) bytes_ += static_cast<char>((v >> (8 * k)) & 0xFF);
    return *this;
  }
  std::string bytes_;
};

// A table entry with a distinct value in every field.
Bytes& entry(Bytes& b, int e, const std::string& nome) {
  // The fixed fields take 34 bytes and the name adds its own length. The name's length is at byte
  // 14 of the entry and its characters start at byte 16; the refusal test relies on these numbers.
  return b.u8(static_cast<uint8_t>(e))
      .i32(-1000 * e)
      .i32(1000 * e + 1)
      .i32(1000 * e + 2)
      .u8(3)
      .text(nome)
      .i16(-4)
      .i16(5)
      .i16(6)
      .i16(7)
      .i16(8)
      .u8(9)
      .u8(10)
      .u8(11)
      .u8(12)
      .i32(49260);
}

std::string trial_table() {
  Bytes b;
  // Entry 85 has an accented Windows-1252 name, entry 1 a plain one and the others none, so
  // entries differ in length and a reader cannot step by a fixed size.
  for (int e = 0; e < kTableEntries; ++e) entry(b, e, e == 85 ? "Citt\xE0" : (e == 1 ? "A" : ""));
  return b.str();
}

TEST(Dump, KindComesFromTheEndingOfTheName) {
  // Two of these names end in .dat but differ in kind, so the extension alone cannot decide; the
  // .txt name shows that "_linea" alone cannot either.
  EXPECT_EQ(binary_file_kind("d/X_linea.dat"), BinaryFile::tracciato);
  EXPECT_EQ(binary_file_kind("X_KT 730.dat"), BinaryFile::percorso);
  EXPECT_EQ(binary_file_kind("X_KT 730.sim"), BinaryFile::tabella);
  EXPECT_FALSE(binary_file_kind("X_linea.txt").has_value());
}

TEST(Dump, RouteCellsDecodeEveryFieldAtItsOffset) {
  Bytes b;
  b.u8(0).i16(0).i16(0).i16(0).i16(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
  // The values differ from one another and reach the limits of their types, so a swapped field, a
  // lost sign or a wrong width shows up. 0x0304 must read as 772; with its bytes reversed it would
  // be 1027.
  b.u8(1).i16(-2).i16(0x0304).i16(-32768).i16(32767).u8(101).u8(84).u8(11).u8(24).u8(106).u8(255);
  const auto cells = read_cells(b.str());
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], CellaPercorso{});
  EXPECT_EQ(cells[1], (CellaPercorso{1, -2, 0x0304, -32768, 32767, 101, 84, 11, 24, 106, 255}));

  const std::string text = cells_text(cells);
  // The splits round down, also below zero: -2 gives -1 and 8, and -32768 gives -3277 and 2. 32767
  // gives 3276 and 7, and that 7 holds sx 2 as its whole threes. Speed counts in steps of 5 km/h
  // and the gradient from 100, so 24 is 120 km/h and 106 is 6 per mille.
  EXPECT_NE(
      text.find("cell 1  at 0 m  tipo 1 signal  valori -2 772 -32768 32767 (s1 -1, d1 8, s2 77, "
                "d2 2, s3 -3277, d3 2, rapp 3276, sx*3+dx 7, sx 2)  tempo 101  preavviso "
                "84  montagna 11  velocita 24 (120 km/h)  pendenza 106 (6 per mille)  "
                "aderenza 255\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("cell 0  at -50 m  tipo 0 free"), std::string::npos);
}

TEST(Dump, TableDecodesNamesOfAnyLengthAndEveryField) {
  const DecodedTable t = read_table(trial_table());
  EXPECT_EQ(t[85], (VoceTabella{85, -85000, 85001, 85002, 3, "Citt\xE0", -4, 5, 6, 7, 8, 9, 10, 11,
                                12, 49260}));
  // The entry after the named one must also be right, which shows that the reader went on exactly
  // where the five-byte name ended.
  EXPECT_EQ(t[86],
            (VoceTabella{86, -86000, 86001, 86002, 3, "", -4, 5, 6, 7, 8, 9, 10, 11, 12, 49260}));

  // The decoded name keeps its Windows-1252 byte E0; only the text turns it into UTF-8, C3 A0.
  const std::string text = table_text(t);
  EXPECT_NE(text.find("entry 85 (line)  tipo 85  inizio -85000  fine 85001  posizione 85002  "
                      "opzione_a 3  nome \"Citt\xC3\xA0\""),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("entry 1 (station)"), std::string::npos);
  // orario counts seconds from midnight: 13 * 3600 + 41 * 60 is 49260.
  EXPECT_NE(text.find("orario 49260 (13:41:00)"), std::string::npos);
}

TEST(Dump, GeometryKeepsEachTagAndSplitsTheHalves) {
  Bytes b;
  // Tag 2 precedes an int16, tag 5 a double, and tag 0 stands alone. The bytes hold no count of
  // points: eight values make four of x followed by four of y.
  b.i16(2).i16(0).i16(2).i16(0).i16(5).f64(0.25).i16(0);  // x of points 0 to 3
  b.i16(2).i16(0).i16(2).i16(1).i16(5).f64(-2.5e-7).i16(0);
  const DecodedTrack t = read_track(b.str());
  using enum ValueType;
  // An integer 0 and an empty value both hold zeros, so only the tag tells them apart and it has
  // to survive decoding.
  EXPECT_EQ(t.x, (std::vector<TrackValue>{
                     {integer, 0, 0.0}, {integer, 0, 0.0}, {real, 0, 0.25}, {empty, 0, 0.0}}));
  EXPECT_EQ(t.y, (std::vector<TrackValue>{
                     {integer, 0, 0.0}, {integer, 1, 0.0}, {real, 0, -2.5e-7}, {empty, 0, 0.0}}));
  const std::string text = track_text(t);
  EXPECT_NE(text.find("point 1  x int 0  y int 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("point 2  x 0.25  y -2.5e-07\n"), std::string::npos) << text;
  EXPECT_NE(text.find("point 3  x empty  y empty\n"), std::string::npos) << text;
}

TEST(Dump, RefusesFilesThatAreNotOfTheirKind) {
  Bytes cell;
  cell.u8(1).i16(0).i16(0).i16(0).i16(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
  const std::string tabella = trial_table();
  Bytes name_beyond;
  // The name claims 500 bytes, but only three follow: the two length bytes and the "x" that text
  // writes.
  name_beyond.u8(0).i32(0).i32(0).i32(0).u8(0).i16(500).text("x");
  Bytes tag_sbagliato;
  tag_sbagliato.i16(2).i16(0).i16(3).i16(0);
  // The first value fills bytes 0 to 3 and the second tag bytes 4 and 5, so the double starts at
  // byte 6 and has only four of its eight bytes.
  Bytes truncated_real;
  truncated_real.i16(2).i16(0).i16(5).i32(0);
  // Three values cannot be split into two equal halves.
  Bytes dispari;
  dispari.i16(2).i16(0).i16(2).i16(0).i16(0);
  // Points 0 to 3 with their last two values cut off: an even count, but the y half would
  // start with the empty x of point 3.
  Bytes spostato;
  spostato.i16(2).i16(0).i16(2).i16(0).i16(5).f64(0.5).i16(0);
  // Six values remain, three to each half: x is 0, 0, 0.5 and y is empty, 0, 1, so point 0 has an
  // x without a y.
  spostato.i16(2).i16(0).i16(2).i16(1);
  struct Case {
    BinaryFile kind;
    std::string bytes;
    std::string reason;
  };
  // Each reason is a piece of the expected message. The last table entry has no name and takes 34
  // bytes, so cutting 34 leaves 86 whole entries, while cutting 1 damages only the orario of entry
  // 86.
  const std::vector<Case> cases{
      {BinaryFile::percorso, "", "empty"},
      {BinaryFile::percorso, cell.str() + "x", "16 bytes are not a whole number of 15-byte cells"},
      {BinaryFile::percorso, cell.str().substr(0, 14), "not a whole number"},
      {BinaryFile::tabella, "", "ends after 0 of its 87 entries"},
      {BinaryFile::tabella, tabella.substr(0, tabella.size() - 34), "ends after 86"},
      {BinaryFile::tabella, tabella.substr(0, tabella.size() - 1), "entry 86 orario"},
      {BinaryFile::tabella, tabella + "\x01\x02", "2 bytes follow its 87 entries"},
      {BinaryFile::tabella, name_beyond.str(), "the name of entry 0 at byte 16 holds 500 bytes"},
      {BinaryFile::tracciato, "", "empty"},
      {BinaryFile::tracciato, tag_sbagliato.str(), "element 1 at byte 4 has the tag 3"},
      {BinaryFile::tracciato, truncated_real.str(), "element 1 value at byte 6 runs past the end"},
      {BinaryFile::tracciato, dispari.str(), "holds 3 values"},
      {BinaryFile::tracciato, spostato.str(), "point 0 has an int16 x but an empty y"},
      {BinaryFile::tracciato, "\x02", "element 0 tag at byte 0 runs past the end"},
  };
  for (const Case& c : cases) {
    try {
      switch (c.kind) {
        case BinaryFile::percorso:
          read_cells(c.bytes);
          break;
        case BinaryFile::tabella:
          read_table(c.bytes);
          break;
        case BinaryFile::tracciato:
          read_track(c.bytes);
          break;
      }
      // Reached only when the reader returned without throwing; each break leaves just the switch.
      ADD_FAILURE() << "accepted: " << c.reason;
    } catch (const DumpError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(Dump, JsonParsesAndCarriesTheValues) {
  Bytes cells;
  cells.u8(12).i16(180).i16(0).i16(0).i16(0).u8(0).u8(0).u8(0).u8(32).u8(90).u8(7);
  // With the default progressives there are no references, so the cells carry a null km.
  const auto c = nlohmann::json::parse(cells_json(read_cells(cells.str())));
  EXPECT_EQ(c["cells"][0]["kind"], "abbattimento point");
  EXPECT_EQ(c["cells"][0]["valore_1"], 180);
  EXPECT_EQ(c["cells"][0]["speed_kmh"], 160);
  EXPECT_EQ(c["cells"][0]["gradient"], -10);
  EXPECT_EQ(c["cells"][0]["decoded"], "value 180");
  // A board written "indicatori_vmax, 900, 80, 90, 95, 2, , , , 0" keeps 1600 1800 1900 20.
  Bytes board;
  board.u8(6).i16(1600).i16(1800).i16(1900).i16(20).u8(0).u8(0).u8(0).u8(32).u8(90).u8(7);
  const auto b = nlohmann::json::parse(cells_json(read_cells(board.str())));
  EXPECT_EQ(b["cells"][0]["valore_1"], 1600);
  // The first three stored numbers are twenty times the speeds shown, 1600 for 80, and the last is
  // ten times the 2.
  EXPECT_EQ(b["cells"][0]["decoded"],
            "vas 80, vad 0, vbs 90, vbd 0, vcs 95, vcd 0, strisces 2, strisced 0");

  const auto t = nlohmann::json::parse(table_json(read_table(trial_table())));
  ASSERT_EQ(t["entries"].size(), 87u);
  EXPECT_EQ(t["entries"][85]["nome"], "Citt\xC3\xA0");
  EXPECT_EQ(t["entries"][85]["role"], "line");
  EXPECT_EQ(t["entries"][84]["inizio"], -84000);
  // Entry 84 does have an orario of 49260, but it lies outside the entries whose orario is shown
  // as a time.
  EXPECT_EQ(t["entries"][84]["orario_hms"], nullptr);

  Bytes g;
  g.i16(2).i16(0).i16(5).f64(0.1).i16(0).i16(2).i16(1).i16(5).f64(1e300).i16(0);
  const auto p = nlohmann::json::parse(track_json(read_track(g.str())));
  // Exact comparison is right here, because the shortest text of a double reads back as the same
  // double.
  EXPECT_EQ(p["points"][1]["x"].get<double>(), 0.1);
  EXPECT_EQ(p["points"][1]["y"].get<double>(), 1e300);
  EXPECT_TRUE(p["points"][2]["x"].is_null());
  EXPECT_EQ(p["points"][2]["x_tag"], "empty");
  EXPECT_EQ(p["points"][0]["y_tag"], "int16");
}

TEST(Dump, JsonTextEscapesEverythingJsonForbids) {
  const std::string s = json_string(std::string("a\"b\\c\n\x01\x1f\xC3\xA0\xFFz"));
  EXPECT_EQ(s, "\"a\\\"b\\\\c\\n\\u0001\\u001f\xC3\xA0\\ufffdz\"");
  EXPECT_EQ(nlohmann::json::parse(s).get<std::string>(), "a\"b\\c\n\x01\x1f\xC3\xA0\xEF\xBF\xBDz");
}

}  // namespace
}  // namespace compila
