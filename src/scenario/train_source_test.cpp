/*
 * Holds the built-in train text to literal expectations, first as a table in memory and then as a
 * file on disk. The table tests split the text into lines, parse them into records and check both
 * forms: the lines for exact layout, the records for order, counts and the places that other
 * documents name. The expectations overlap, so moving or adding one record usually means changing
 * several tests together, from the entry numbers to the tallies of combinations.
 */
#include "scenario/train_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/native_file_system.h"
#include "testing/source_records.h"
#include "testing/test_folder.h"

namespace compila {
namespace {

using records::text_lines;

// Each number right-aligned in its width, counted from the comma before it.
std::string aligned(const std::string& keyword, const std::vector<int32_t>& values,
                    const std::vector<int>& widths) {
  // `widths` needs at least one entry per value. A number wider than its width is written in full,
  // not cut. With {255200, 60} and {8, 6} the result is `velocita,  255200,    60`.
  std::string out = keyword;
  for (size_t i = 0; i < values.size(); ++i) {
    char field[32];
    std::snprintf(field, sizeof field, ",%*d", widths[i], values[i]);
    out += field;
  }
  return out;
}

class TrainTable : public ::testing::Test {
 protected:
  // The three members are built in the order they are declared, each from the one before it, so
  // they must not be reordered.
  BuiltInText text = treno_text();
  std::vector<std::string> lines = text_lines(text);
  records::Treno treno = records::read_treno(lines);

  // Matches the exact position only and gives null when no station stands there, which is why
  // callers assert on the result before using it.
  const records::Stazione* stazione_at(int32_t p) const {
    for (const auto& s : treno.stazioni) {
      if (s.posizione() == p) return &s;
    }
    return nullptr;
  }
  // The last station before route position p and the first one after q.
  std::pair<const records::Stazione*, const records::Stazione*> around(int32_t p, int32_t q) const {
    // `before` is overwritten until the last match while `after` keeps the first, so the answer is
    // right only with stations in ascending order. Both comparisons are strict: a station exactly
    // at p or q is neither. Either pointer stays null beyond the ends of the route.
    const records::Stazione* before = nullptr;
    const records::Stazione* after = nullptr;
    for (const auto& s : treno.stazioni) {
      if (s.posizione() < p) before = &s;
      if (s.posizione() > q && after == nullptr) after = &s;
    }
    return {before, after};
  }
};

TEST_F(TrainTable, HoldsTheLinesInTheirSectionsAndTheEndMarkerAt272) {
  // An assertion that stops the test, since the entries below are indexed directly, up to 271.
  ASSERT_EQ(lines.size(), 272u);
  EXPECT_EQ(text[272], kEndMarker);
  for (size_t i = 273; i < text.size(); ++i) ASSERT_TRUE(text[i].empty()) << i;
  const std::map<size_t, std::string> fixed = {
      {8, "[generale]"},
      {9, "numero vetture,    10"},
      {10, "percentuale massa frenata,    125"},
      {11, "sabbia,    0"},
      {12, "orologio,    13              40            30 "},
      {13, "[aderenze]"},
      {14, "aderenza,   0,    100"},
      {15, "[vel_limite]"},
      {59, "[stazioni]"},
      {125, "[rallentamenti]"},
      {126, "rallentamento,   53900,    50,  300, 0,  1,  50"},
      {127, "rallentamento,  230500,    80,  500, 0,  1,  80"},
      {128, "[segnali]"},
      {270, "[codici]"},
      {271, "[fine]"}};
  for (const auto& [entry, line] : fixed) EXPECT_EQ(lines[entry], line) << entry;
  for (size_t i = 16; i <= 58; ++i) EXPECT_TRUE(records::starts_with(lines[i], "velocita,")) << i;
  for (size_t i = 60; i <= 124; ++i) EXPECT_TRUE(records::starts_with(lines[i], "stazione,")) << i;
  for (size_t i = 129; i <= 269; ++i) EXPECT_TRUE(records::starts_with(lines[i], "segnale,")) << i;
  // The counts match the entry ranges above, for example 16 to 58 is 43 speed limits and 129 to
  // 269 is 141 signals, so parsing dropped no record.
  EXPECT_EQ(treno.velocita.size(), 43u);
  EXPECT_EQ(treno.stazioni.size(), 65u);
  EXPECT_EQ(treno.rallentamenti.size(), 2u);
  EXPECT_EQ(treno.segnali.size(), 141u);
}

TEST_F(TrainTable, LinesAreSevenBitWithThreeEmptyAndOneTrailingBlank) {
  int empty = 0, trailing = 0;
  for (const std::string& line : lines) {
    if (line.empty()) {
      ++empty;
      continue;
    }
    EXPECT_NE(line.front(), ' ') << line;
    if (line.back() == ' ') {
      ++trailing;
      EXPECT_TRUE(records::starts_with(line, "orologio,")) << line;
    }
    for (char ch : line) {
      // Through the cast a byte above 127 counts as such whether or not `char` is signed. The
      // range 32 to 126 also keeps out tabs.
      const auto code = static_cast<unsigned char>(ch);
      ASSERT_TRUE(code >= 32 && code < 127) << line;
      ASSERT_NE(ch, '"') << line;
    }
  }
  // The three are entries 0, 1 and 5, all in the preamble.
  EXPECT_EQ(empty, 3);
  EXPECT_EQ(trailing, 1);
}

// The reader looks a field up among the records before it considers it as a header, so a header
// that matched a record would take the following fields as its values. The plural forms avoid
// this: `[stazioni]` does not hold `stazione`.
TEST_F(TrainTable, NoHeaderHoldsARecordKeyword) {
  for (size_t i = 8; i < lines.size(); ++i) {
    // `front()` needs a line that is not empty; starting at 8 leaves the empty preamble entries
    // behind.
    if (lines[i].front() != '[') continue;
    for (const char* word : {"frenata", "vetture", "velocit", "aderenza", "orologio", "sabbia",
                             "segnale", "rallentamento", "abbattimento", "stazione"}) {
      EXPECT_FALSE(contains(lines[i], word)) << lines[i] << " holds " << word;
    }
  }
}

TEST_F(TrainTable, PreambleDescribesTheScenarioAndItsAuthor) {
  EXPECT_TRUE(lines[0].empty());
  EXPECT_TRUE(lines[1].empty());
  EXPECT_TRUE(lines[5].empty());
  EXPECT_EQ(lines[4], "Buon viaggio e buon divertimento !!!");
  for (size_t i = 0; i < 8; ++i) {
    // The reader starts taking records after the first field that holds `[generale]`, so the
    // preamble must not hold that header; this check rules out brackets altogether.
    EXPECT_EQ(lines[i].find_first_of("[]\""), std::string::npos) << lines[i];
    EXPECT_FALSE(contains(lines[i], "[generale]"));
  }
  EXPECT_EQ(std::count(lines[2].begin(), lines[2].end(), ','), 2);
  EXPECT_EQ(std::count(lines[3].begin(), lines[3].end(), ','), 2);
  EXPECT_TRUE(contains(lines[2], "Torvellanza")) << lines[2];
  EXPECT_TRUE(contains(lines[2], "Marsega")) << lines[2];
  EXPECT_FALSE(lines[6].empty());
  // An invented contact: a reserved example domain, never a real address.
  EXPECT_NE(lines[7].find("@example."), std::string::npos) << lines[7];
  // The note names the stations on either side of each slowdown and the stations whose
  // protection signals open late.
  for (const auto& r : treno.rallentamenti) {
    // Number 0 is the slowdown's start and number 2 its length, so the first one asks for the
    // stations before 53900 and after 54200.
    const auto [before, after] = around(r.n[0], r.n[0] + r.n[2]);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(lines[3].find(before->nome), std::string::npos) << before->nome;
    EXPECT_NE(lines[3].find(after->nome), std::string::npos) << after->nome;
  }
  for (const auto& s : treno.segnali) {
    // Only protection signals, those with 2 as number 1, that carry a time count here. The signal
    // at 75900 has a time too but is of the other kind, so the note need not name a station for
    // it.
    if (s.n[10] == 0 || s.n[1] != 2) continue;
    const auto [before, next] = around(s.posizione(), s.posizione());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(lines[3].find(next->nome), std::string::npos) << next->nome;
  }
}

TEST_F(TrainTable, SpeedLimitsHaveTheirWidthsOrderAndSpeeds) {
  std::set<int32_t> speeds;
  for (size_t i = 0; i < treno.velocita.size(); ++i) {
    const auto& v = treno.velocita[i];
    EXPECT_EQ(v.riga.size(), 24u) << v.riga;
    // Rebuilding the line from its parsed numbers checks the blanks as well as the values: 8
    // letters, then 9 and 7 characters with their commas, make the 24 above.
    EXPECT_EQ(v.riga, aligned("velocita", {v.posizione, v.v}, {8, 6}));
    EXPECT_EQ(v.posizione % 50, 0) << v.riga;
    if (i > 0) {
      EXPECT_LT(treno.velocita[i - 1].posizione, v.posizione) << v.riga;
      // A limit equal to the one before it would change nothing, so neighbours must differ.
      EXPECT_NE(treno.velocita[i - 1].v, v.v) << v.riga;
    }
    speeds.insert(v.v);
  }
  // Set equality works both ways: a new speed fails, and so does removing the last record that
  // uses one of these.
  EXPECT_EQ(speeds,
            (std::set<int32_t>{60, 80, 85, 95, 100, 105, 110, 115, 125, 135, 140, 145, 160}));
  EXPECT_EQ(treno.velocita.front().riga, "velocita,       0,   160");
  EXPECT_EQ(treno.velocita.back().riga, "velocita,  255200,    60");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "velocita,   46200,    60"), lines.end());
}

TEST_F(TrainTable, StationsHaveTheirWidthsOrderLengthsAndNames) {
  const std::vector<int> widths = {8, 3, 5, 3, 2, 2, 3, 1, 1, 3, 1, 1, 5, 4, 2, 2};
  int with_small_letters = 0;
  for (size_t i = 0; i < treno.stazioni.size(); ++i) {
    const auto& s = treno.stazioni[i];
    const std::vector<int32_t> values(s.n.begin(), s.n.end());
    // The sixteen widths cover the numbers only; the name follows after a comma and one blank,
    // without padding.
    EXPECT_EQ(s.riga, aligned("stazione", values, widths) + ", " + s.nome);
    EXPECT_EQ(s.posizione() % 50, 0) << s.riga;
    EXPECT_EQ(s.length() % 100, 0) << s.riga;
    EXPECT_GE(s.length(), 200) << s.riga;
    EXPECT_LE(s.length(), 800) << s.riga;
    EXPECT_EQ(s.n[5], 0) << s.riga;
    if (i > 0) {
      const auto& before = treno.stazioni[i - 1];
      EXPECT_LT(before.posizione(), s.posizione()) << s.riga;
      // The compiler refuses a station area that starts less than 350 m after the last one.
      EXPECT_GE(s.inizio() - 350, before.fine()) << s.riga;
    }
    EXPECT_GE(s.nome.size(), 4u) << s.riga;
    EXPECT_LE(s.nome.size(), 38u) << s.riga;
    int small = 0;
    for (char ch : s.nome) {
      if (ch >= 'a' && ch <= 'z') {
        ++small;
      } else {
        // The comma is not among the allowed characters, because it would split the name into two
        // fields.
        EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || ch == ' ' || ch == '-' || ch == '.' || ch == '\'')
            << s.riga;
      }
    }
    // A name has either no small letters or exactly two, and the count after the loop allows just
    // one station of the second sort.
    EXPECT_TRUE(small == 0 || small == 2) << s.riga;
    if (small == 2) ++with_small_letters;
  }
  EXPECT_EQ(with_small_letters, 1);
  EXPECT_EQ(treno.stazioni.front().riga,
            "stazione,     300,  2,  800,  0, 0, 0,  1,1,0,  4,1,1,    1,  13,41, 0, TORVELLANZA");
  EXPECT_EQ(treno.stazioni.back().riga,
            "stazione,  256000,  2,  800,  1, 1, 0,  1,1,0,  2,1,1,    0,  16,49, 0, MARSEGA "
            "CENTRALE");
  for (const char* line :
       {"stazione,   13000, 26,  200,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, ZUNFA",
        "stazione,  104100, 12,  500,  0, 0, 0,  1,1,0,  4,1,1,   60,  15, 0, 0, ORMESTA"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST_F(TrainTable, StationKindsComeOnlyInTheirCombinations) {
  using Key = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;
  std::map<Key, int> found;
  std::set<int32_t> options_4_5;
  for (const auto& s : treno.stazioni) {
    // The key leaves out position, length, options 4 and 5 and the timetable. The expected counts
    // add up to 65, every station, so changing one station's kind lowers one count and raises
    // another.
    ++found[{s.n[1], s.n[6], s.n[7], s.n[8], s.n[9], s.n[10], s.n[11]}];
    EXPECT_EQ(s.n[3], s.n[4]) << s.riga;
    EXPECT_TRUE(s.n[3] == 0 || s.n[3] == 1) << s.riga;
    if (s.n[3] == 1) options_4_5.insert(s.posizione());
  }
  const std::map<Key, int> expected = {
      {{12, 1, 1, 0, 4, 1, 1}, 25}, {{28, 0, 0, 0, 0, 0, 0}, 15}, {{22, 0, 0, 0, 4, 1, 1}, 4},
      {{26, 0, 0, 0, 0, 0, 0}, 4},  {{4, 1, 1, 0, 4, 1, 1}, 4},   {{2, 4, 1, 1, 2, 1, 1}, 3},
      {{2, 1, 1, 0, 4, 1, 1}, 2},   {{25, 0, 0, 0, 0, 0, 0}, 2},  {{24, 0, 0, 0, 4, 1, 1}, 2},
      {{27, 0, 0, 0, 0, 0, 0}, 1},  {{23, 0, 0, 0, 4, 1, 1}, 1},  {{12, 1, 1, 0, 5, 6, 1}, 1},
      {{2, 1, 1, 0, 2, 1, 1}, 1}};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(options_4_5, (std::set<int32_t>{74950, 77650, 236200, 256000}));
}

TEST_F(TrainTable, NineStationsCarryTheTimetable) {
  // position -> kind, number 13, hours, minutes
  const std::map<int32_t, std::array<int32_t, 4>> expected = {
      {300, {2, 1, 13, 41}},      {74950, {2, 60, 14, 30}},  {77650, {2, 60, 14, 39}},
      {104100, {12, 60, 15, 0}},  {120100, {4, 60, 15, 13}}, {162050, {2, 60, 15, 42}},
      {216000, {12, 60, 16, 14}}, {236200, {2, 60, 16, 34}}, {256000, {2, 0, 16, 49}}};
  std::map<int32_t, std::array<int32_t, 4>> found;
  for (const auto& s : treno.stazioni) {
    EXPECT_EQ(s.n[15], 0) << s.riga;
    // Number 13 in the comment above counts from one and is `n[12]` here. Stations without a time
    // stay out of the map, so giving one a time fails the comparison as surely as losing one.
    if (s.has_orario()) found[s.posizione()] = {s.n[1], s.n[12], s.n[13], s.n[14]};
  }
  EXPECT_EQ(found, expected);
}

TEST_F(TrainTable, SignalsHaveTheirWidthsOrderAndCombinations) {
  const std::vector<int> widths = {8, 4, 2, 2, 3, 2, 5, 3, 1, 1};
  using Key = std::array<int32_t, 10>;
  std::map<Key, int> found;
  std::map<int32_t, int32_t> times;
  for (size_t i = 0; i < treno.segnali.size(); ++i) {
    const auto& s = treno.segnali[i];
    const std::vector<int32_t> values(s.n.begin(), s.n.begin() + 10);
    EXPECT_EQ(s.riga, aligned("segnale", values, widths) + ", " + std::to_string(s.n[10]));
    // Ten padded numbers with their commas take 41 characters after the 7 of the keyword; the
    // comma and blank bring the line to 50. The last number has no padding, so 0 gives 51 and 210
    // gives 53.
    EXPECT_EQ(s.riga.size(), s.n[10] >= 100 ? 53u : 51u) << s.riga;
    EXPECT_EQ(s.posizione() % 50, 0) << s.riga;
    if (i > 0) {
      EXPECT_LT(treno.segnali[i - 1].posizione(), s.posizione()) << s.riga;
    }
    Key key;
    // Skips the position and copies the other ten numbers, exactly the room the key has. The
    // expected counts add up to 141, every signal.
    std::copy(s.n.begin() + 1, s.n.end(), key.begin());
    ++found[key];
    if (s.n[10] != 0) times[s.posizione()] = s.n[10];
  }
  const std::map<Key, int> expected = {
      {{2, 4, 0, 0, 0, 2, 1, 0, 0, 0}, 59},  {{1, 4, 1, 0, 0, 1, 3, 1, 0, 0}, 35},
      {{2, 4, 1, 0, 0, 2, 2, 1, 0, 0}, 29},  {{2, 4, 1, 1, 0, 2, 2, 1, 1, 0}, 6},
      {{2, 2, 3, 1, 1, 2, 2, 1, 1, 0}, 3},   {{1, 3, 1, 0, 0, 1, 3, 1, 0, 0}, 2},
      {{2, 3, 1, 1, 0, 2, 2, 1, 1, 0}, 2},   {{2, 3, 1, 0, 0, 2, 2, 1, 0, 0}, 1},
      {{1, 5, 6, 0, 0, 1, 3, 1, 0, 0}, 1},   {{2, 2, 3, 1, 1, 2, 2, 1, 1, 210}, 1},
      {{1, 5, 6, 0, 0, 1, 3, 1, 0, 210}, 1}, {{2, 3, 1, 0, 0, 2, 2, 1, 0, 230}, 1}};
  EXPECT_EQ(found, expected);
  // The times appear in the combinations as well; this map also ties each to its position.
  EXPECT_EQ(times, (std::map<int32_t, int32_t>{{74300, 210}, {75900, 210}, {215200, 230}}));
  EXPECT_EQ(treno.segnali.front().riga, "segnale,    2300,   2, 4, 0,  0, 0,    2,  1,0,0, 0");
  EXPECT_EQ(treno.segnali.back().riga, "segnale,  255200,   2, 2, 3,  1, 1,    2,  2,1,1, 0");
  for (const char* line : {"segnale,    6800,   1, 4, 1,  0, 0,    1,  3,1,0, 0",
                           "segnale,   74300,   2, 2, 3,  1, 1,    2,  2,1,1, 210"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

// The places that the train sheet and the slowdown order name must exist in the train text.
TEST_F(TrainTable, StationsAndLimitsThatTheDocumentsName) {
  EXPECT_EQ(treno.stazioni.front().nome, "TORVELLANZA");
  EXPECT_EQ(treno.stazioni.back().nome, "MARSEGA CENTRALE");
  ASSERT_NE(stazione_at(104100), nullptr);
  EXPECT_EQ(stazione_at(104100)->nome, "ORMESTA");
  ASSERT_NE(stazione_at(93600), nullptr);
  EXPECT_EQ(stazione_at(93600)->nome, "PRELMASCO");
  EXPECT_EQ(records::limit_at(treno, 93600), 95);
  // Positions are multiples of 50, so a different limit at 26750 shows that 115 begins exactly at
  // 26800. The pair at 33450 and 33500 does the same for 140.
  EXPECT_EQ(records::limit_at(treno, 26800), 115);
  EXPECT_NE(records::limit_at(treno, 26750), 115);
  EXPECT_EQ(records::limit_at(treno, 33500), 140);
  EXPECT_NE(records::limit_at(treno, 33450), 140);
  EXPECT_EQ(records::limit_at(treno, 160200), 80);
  // Some station's area must end exactly where the limit of 140 begins.
  bool exit_at_33500 = false;
  for (const auto& s : treno.stazioni) exit_at_33500 |= s.fine() == 33500;
  EXPECT_TRUE(exit_at_33500);

  // Stays false when no signal stands at 160200, so the check after the loop catches a missing
  // signal as well as one of the wrong kind.
  bool protection = false;
  for (const auto& s : treno.segnali) {
    if (s.posizione() != 160200) continue;
    protection = s.n[1] == 2;
    const auto [before, next] = around(160200, 160200);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->nome, "LA TERVIA CENTRALE");
  }
  EXPECT_TRUE(protection);

  auto [before, after] = around(53900, 53900 + 300);
  ASSERT_TRUE(before && after);
  EXPECT_EQ(before->nome, "VESCA DORLINA");
  EXPECT_EQ(after->nome, "TRAVOSENA");
  std::tie(before, after) = around(230500, 230500 + 500);
  ASSERT_TRUE(before && after);
  EXPECT_EQ(before->nome.substr(0, 12), "VALMERSINO T");
  EXPECT_EQ(after->nome, "VENTRASCOLA");

  // The second number need not be the station's own position; it only has to fall within the
  // station's area, ends included.
  for (auto [p, start] : {std::pair{74950, 75000}, std::pair{236200, 236000}}) {
    const records::Stazione* s = stazione_at(p);
    ASSERT_NE(s, nullptr) << p;
    EXPECT_LE(s->inizio(), start);
    EXPECT_GE(s->fine(), start);
  }
}

TEST_F(TrainTable, StationsFitTheSheetPages) {
  // Page 1 ends at PRELMASCO, page 2 at the protection signal at 160200, page 3 at the
  // entry switch at 250200; page 4 holds the two last stations.
  std::array<int, 4> per_page{};
  for (const auto& s : treno.stazioni) {
    const int32_t p = s.posizione();
    // Each bound belongs to the page it closes, so the station at 93600 is still on the first
    // page. The tests run in ascending order and the first that holds decides.
    ++per_page[p <= 93600 ? 0 : p <= 160200 ? 1 : p <= 250200 ? 2 : 3];
  }
  // The first three pages have upper limits, which leave room for more stations; the last page
  // must hold exactly two.
  EXPECT_LE(per_page[0], 32);
  EXPECT_LE(per_page[1], 31);
  EXPECT_LE(per_page[2], 31);
  EXPECT_EQ(per_page[3], 2);
  EXPECT_EQ(per_page[0] + per_page[1] + per_page[2] + per_page[3], 65);
}

class TrainFile : public ::testing::Test {
 protected:
  // `names` is built from `folder`, so the folder must be declared first.
  TestFolder folder;
  FileNames names = folder.names();
  NativeFileSystem fs;
};

TEST_F(TrainFile, WritesTheTableUnderANameWithABlankReplacingAnOlderFile) {
  const std::string path = names.treno_txt();
  EXPECT_EQ(std::filesystem::path(path).filename(), "Torvellanza_Marsega_KT 730-.txt");
  // Fills the file with a thousand other lines beforehand; any of them left over after the write
  // would break the comparison with the expected bytes.
  fs.replace(path, [](ByteSink& sink) {
    for (int i = 0; i < 1000; ++i) sink.write("stazione, an older and much longer file\r\n");
  });
  dati_treno(fs, names);
  const std::string bytes = fs.read(path);
  std::string expected;
  for (const std::string& line : text_lines(treno_text())) expected += line + "\r\n";
  EXPECT_EQ(bytes, expected);
  // The two empty entries at the start survive as two bare CR LF pairs.
  EXPECT_EQ(bytes.substr(0, 4), "\r\n\r\n");
  EXPECT_NE(bytes.find("30 \r\n"), std::string::npos);
  // Eighteen bytes are the last two lines with their CR LF, 10 and 8, so the end marker was not
  // written after them.
  EXPECT_EQ(bytes.substr(bytes.size() - 18), "[codici]\r\n[fine]\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 272);
}

}  // namespace
}  // namespace compila
