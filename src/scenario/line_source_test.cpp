/*
 * Pins the built-in line table entry by entry, then the file written from it. The table tests
 * share a fixture that builds the text, its lines and the records read from them afresh for each
 * test. They go from the whole to the parts: section bounds, verbatim records, the character set,
 * then curves, montagna spans, speed boards and captions. The file test writes through a native
 * file system into a test folder and compares the bytes with the same lines.
 */
#include "scenario/line_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/native_file_system.h"
#include "testing/source_records.h"
#include "testing/test_folder.h"

namespace compila {
namespace {

using records::text_lines;

class LineTable : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so text must stay before lines and
  // lines before linea: each is built from the one above it.
  BuiltInText text = linea_text();
  std::vector<std::string> lines = text_lines(text);
  records::Linea linea = records::read_linea(lines);

  // The lines of entries [from, to], both included.
  std::vector<std::string> entries(size_t from, size_t to) const {
    // The + 1 turns the inclusive `to` into a past-the-end iterator: entries(1, 8) gives eight
    // lines. `to` must be a valid index of lines.
    return {lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to) + 1};
  }
};

TEST_F(LineTable, HoldsTheLinesInTheirSectionsAndTheEndMarkerAt336) {
  // Stops the test on a wrong count, because the checks below index lines up to 335.
  ASSERT_EQ(lines.size(), 336u);
  // The marker is an entry of text but not one of lines: the 336 lines fill entries 0 to 335, the
  // marker takes 336, and the entries after it must be empty.
  EXPECT_EQ(text[336], kEndMarker);
  for (size_t i = 337; i < text.size(); ++i) ASSERT_TRUE(text[i].empty()) << i;
  const std::map<size_t, std::string> headers = {
      {0, "[generale]"},   {9, "[curve]"},         {174, "[pendenze]"}, {184, "[montagne]"},
      {264, "[cartelli]"}, {328, "[indicazioni]"}, {335, "[fine]"}};
  for (const auto& [entry, header] : headers) EXPECT_EQ(lines[entry], header) << entry;
  // Every other line is a record of the kind its section holds.
  for (size_t i = 10; i <= 173; ++i) EXPECT_TRUE(records::starts_with(lines[i], "curva")) << i;
  // With the comma in the prefix the keyword has to end there. Curves are matched without one,
  // since a side letter and a class digit follow "curva".
  for (size_t i = 175; i <= 183; ++i) EXPECT_TRUE(records::starts_with(lines[i], "pendenza,"));
  for (size_t i = 185; i <= 263; ++i) EXPECT_TRUE(records::starts_with(lines[i], "montagna,"));
  for (size_t i = 265; i <= 327; ++i) {
    EXPECT_TRUE(records::starts_with(lines[i], "indicatori_vmax,")) << i;
  }
  for (size_t i = 329; i <= 334; ++i) {
    EXPECT_TRUE(records::starts_with(lines[i], "cartello_indicatore,")) << i;
  }
  // The counts follow from the entry ranges above: 10 to 173 is 164 lines, 185 to 263 is 79, 265
  // to 327 is 63 and 329 to 334 is 6. They show that each line also came out of the reader as a
  // record.
  EXPECT_EQ(linea.curve.size(), 164u);
  EXPECT_EQ(linea.montagne.size(), 79u);
  EXPECT_EQ(linea.cartelli.size(), 63u);
  EXPECT_EQ(linea.didascalie.size(), 6u);
}

TEST_F(LineTable, GeneralAndGradientRecordsAreVerbatim) {
  // Whole lines are compared, so the run of blanks after each comma is pinned along with the
  // values.
  EXPECT_EQ(entries(1, 8), (std::vector<std::string>{
                               "lunghezza percorso,    310000",
                               "progressiva chilometrica uno,    0,    91000,    0",
                               "progressiva chilometrica due,    75000,    -75000,    0",
                               "progressiva chilometrica tre,    236000,    -236000,    0",
                               "sfondo uno,    1",
                               "sfondo due,    74200",
                               "sfondo tre,    35600",
                               "ripetizione segnali 4 codici,    0,    257000",
                           }));
  EXPECT_EQ(entries(175, 183), (std::vector<std::string>{
                                   "pendenza,   0,    0",
                                   "pendenza,  30400,   6",
                                   "pendenza,  34000,   10",
                                   "pendenza,  46500,   0",
                                   "pendenza,  53200,   -10",
                                   "pendenza,  55200,   -16",
                                   "pendenza,  55700,   -18",
                                   "pendenza,  56100,   -10",
                                   "pendenza,  67200,   0",
                               }));
}

TEST_F(LineTable, LinesAreSevenBitWithoutTabsQuotesOrOuterBlanks) {
  for (const std::string& line : lines) {
    // front and back need a non-empty string, so an empty line has to end the test here.
    ASSERT_FALSE(line.empty());
    EXPECT_NE(line.front(), ' ') << line;
    EXPECT_NE(line.back(), ' ') << line;
    for (char ch : line) {
      // The cast makes bytes above 127 count as 128 to 255 whether or not char is signed. The
      // range 32 to 126 then admits blanks but no tabs or other control characters.
      const auto code = static_cast<unsigned char>(ch);
      ASSERT_TRUE(code >= 32 && code < 127) << line;
      ASSERT_NE(ch, '"') << line;
    }
  }
}

// Some headers come within a letter of a keyword: "[pendenze]" against "pendenza", "[indicazioni]"
// against "indicat". Keeping them apart means that a search for a keyword anywhere in a line
// cannot take a header for a record.
TEST_F(LineTable, NoHeaderHoldsARecordKeyword) {
  for (const std::string& line : lines) {
    if (line.front() != '[') continue;
    for (const char* word : {"curva", "pendenza", "montagna", "indicatori_v", "cartello", "indicat",
                             "lunghezza", "progressiva", "sfondo", "segnali"}) {
      EXPECT_FALSE(contains(line, word)) << line << " holds " << word;
    }
  }
}

TEST_F(LineTable, CurvesHaveTheirClassCountsLayoutAndOrder) {
  std::map<std::string, int> per_keyword;
  // The table uses classes 2 to 5 only, although the turn list in the heading test covers 1 to 6.
  const std::regex form(R"(curva[sd][2-5],  \d+,  \d+)");
  for (const records::Curva& c : linea.curve) {
    EXPECT_TRUE(std::regex_match(c.riga, form)) << c.riga;
    // Seven characters take in "curva", the side letter and the class digit. The eight counts
    // below add up to the 164 curves.
    ++per_keyword[c.riga.substr(0, 7)];
    EXPECT_EQ(c.inizio % 50, 0) << c.riga;
    EXPECT_EQ(c.length % 50, 0) << c.riga;
    EXPECT_GE(c.length, 50) << c.riga;
    EXPECT_LE(c.length, 2200) << c.riga;
  }
  EXPECT_EQ(per_keyword, (std::map<std::string, int>{{"curvas2", 10},
                                                     {"curvas3", 14},
                                                     {"curvas4", 54},
                                                     {"curvas5", 5},
                                                     {"curvad2", 8},
                                                     {"curvad3", 18},
                                                     {"curvad4", 49},
                                                     {"curvad5", 6}}));
  for (size_t i = 1; i < linea.curve.size(); ++i) {
    const records::Curva& before = linea.curve[i - 1];
    EXPECT_LT(before.inizio, linea.curve[i].inizio) << linea.curve[i].riga;
    // Equality is allowed: a curve may begin on the metre where the one before it ends.
    EXPECT_LE(before.inizio + before.length, linea.curve[i].inizio) << linea.curve[i].riga;
  }
  EXPECT_EQ(linea.curve.front().riga, "curvas4,  2000,  100");
  EXPECT_EQ(linea.curve.back().riga, "curvas3,  255000,  400");
  // One shortest and one longest curve, the telling ones.
  std::vector<std::string> shortest, longest;
  // Both lists are compared whole, so a second curve of 50 m or 2200 m fails just as a missing one
  // does.
  for (const records::Curva& c : linea.curve) {
    if (c.length == 50) shortest.push_back(c.riga);
    if (c.length == 2200) longest.push_back(c.riga);
  }
  EXPECT_EQ(shortest, std::vector<std::string>{"curvad2,  2900,  50"});
  EXPECT_EQ(longest, std::vector<std::string>{"curvad3,  70000,  2200"});
}

TEST_F(LineTable, CurvesKeepTheHeadingWithinAQuarterTurn) {
  // The track must run on towards the end of the line and never turn back on itself.
  const double turn[] = {0, 0.0001, 0.0002, 0.0004, 0.001, 0.002, 0.003};
  double heading = 0;
  for (const records::Curva& c : linea.curve) {
    // Left curves subtract and right ones add, in radians. The leading 0 of the turn list lets the
    // class digit serve as index: "curvas4,  2000,  100" gives -0.001 × 100 = -0.1.
    heading += (c.side == 's' ? -1 : 1) * turn[c.kind_class] * c.length;
    // 1.2 radians is about 69 degrees. The check runs after each curve because later curves could
    // cancel an excess; within one curve the heading moves one way only, so its ends are the
    // extremes.
    EXPECT_LT(std::abs(heading), 1.2) << c.riga;
  }
}

TEST_F(LineTable, MontagnaSpansHaveTheirTypesOrderAndLayout) {
  const std::regex form(R"(montagna,   \d+,  \d+,  (11|12|2))");
  std::map<int32_t, int> per_type;
  for (size_t i = 0; i < linea.montagne.size(); ++i) {
    const records::Montagna& m = linea.montagne[i];
    EXPECT_TRUE(std::regex_match(m.riga, form)) << m.riga;
    ++per_type[m.tipo];
    // With both ends on multiples of 50, a start before the end means the span covers at least one
    // whole cell.
    EXPECT_LT(m.inizio, m.fine) << m.riga;
    EXPECT_EQ(m.inizio % 50, 0) << m.riga;
    EXPECT_EQ(m.fine % 50, 0) << m.riga;
    if (i + 1 < linea.montagne.size()) {
      EXPECT_LT(m.inizio, linea.montagne[i + 1].inizio) << m.riga;
      EXPECT_LE(m.fine, linea.montagne[i + 1].inizio) << m.riga;
    }
  }
  // 1 + 69 + 9 makes the 79 spans, so no other type can occur.
  EXPECT_EQ(per_type, (std::map<int32_t, int>{{2, 1}, {11, 69}, {12, 9}}));
  EXPECT_EQ(linea.montagne.front().riga, "montagna,   35300,  36000,  11");
  EXPECT_EQ(linea.montagne.back().riga, "montagna,   176300,  177200,  12");
  // Only the first span of type 12 is pinned; the break leaves the other eight to the general
  // checks above.
  for (const records::Montagna& m : linea.montagne) {
    if (m.tipo == 12) {
      EXPECT_EQ(m.riga, "montagna,   80600,  80850,  12");
      break;
    }
  }
  int type_2 = 0;
  for (const records::Montagna& m : linea.montagne) {
    if (m.tipo == 2) {
      EXPECT_EQ(m.riga, "montagna,   86950,  87000,  2");
      ++type_2;
    }
  }
  EXPECT_EQ(type_2, 1);
}

TEST_F(LineTable, SpeedBoardsFormTwelveGroupsAndTwentySevenSingles) {
  // After the position come three speeds and the stripes; then three values left empty and a last
  // one written as 0.
  const std::regex form(R"(indicatori_vmax,  \d+,  \d+,  \d+,  \d+,  [012],  ,  ,  ,  0)");
  const auto& b = linea.cartelli;
  for (size_t i = 0; i < b.size(); ++i) {
    EXPECT_TRUE(std::regex_match(b[i].riga, form)) << b[i].riga;
    EXPECT_EQ(b[i].posizione % 50, 0) << b[i].riga;
    EXPECT_GE(b[i].vas, 60) << b[i].riga;
    // Together with the bounds around it this keeps all three speeds within 60 to 160, in rising
    // order, equal ones allowed.
    EXPECT_LE(b[i].vas, b[i].vbs) << b[i].riga;
    EXPECT_LE(b[i].vbs, b[i].vcs) << b[i].riga;
    EXPECT_LE(b[i].vcs, 160) << b[i].riga;
    if (i > 0) {
      EXPECT_LT(b[i - 1].posizione, b[i].posizione) << b[i].riga;
    }
  }
  EXPECT_EQ(b.front().riga, "indicatori_vmax,  900,  140,  160,  160,  0,  ,  ,  ,  0");
  EXPECT_EQ(b.back().riga, "indicatori_vmax,  250200,  100,  110,  110,  0,  ,  ,  ,  0");
  // A board with stripes opens a group: 2, 1, 0 stripes, 500 m apart, the same speeds.
  int groups = 0, singles = 0;
  // The loop has no step of its own: a single board advances i by 1 and a group by 3. Otherwise
  // the last board of a group, which has 0 stripes, would be counted again as a single.
  for (size_t i = 0; i < b.size();) {
    if (b[i].strisces == 0) {
      ++singles;
      ++i;
      continue;
    }
    // The group reads two boards ahead, so the test stops here if they would lie past the end.
    ASSERT_LT(i + 2, b.size()) << b[i].riga;
    EXPECT_EQ(b[i].strisces, 2) << b[i].riga;
    EXPECT_EQ(b[i + 1].strisces, 1) << b[i + 1].riga;
    EXPECT_EQ(b[i + 2].strisces, 0) << b[i + 2].riga;
    for (size_t k = 1; k <= 2; ++k) {
      EXPECT_EQ(b[i + k].posizione, b[i].posizione + 500 * static_cast<int32_t>(k));
      EXPECT_EQ(b[i + k].vas, b[i].vas);
      EXPECT_EQ(b[i + k].vbs, b[i].vbs);
      EXPECT_EQ(b[i + k].vcs, b[i].vcs);
    }
    ++groups;
    i += 3;
  }
  // 12 groups of three and 27 singles account for all 63 boards.
  EXPECT_EQ(groups, 12);
  EXPECT_EQ(singles, 27);
  const std::vector<std::string> example = {
      "indicatori_vmax,  25800,  100,  110,  115,  2,  ,  ,  ,  0",
      "indicatori_vmax,  26300,  100,  110,  115,  1,  ,  ,  ,  0",
      "indicatori_vmax,  26800,  100,  110,  115,  0,  ,  ,  ,  0"};
  for (const std::string& line : example) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST_F(LineTable, CaptionsAreTwoEquallyWideParts) {
  const std::vector<int32_t> positions = {68500, 76400, 76900, 113100, 177300, 235400};
  // The width of each bracketed part without its brackets: "PONTE" is padded to 15 to match "FIUME
  // ZEMBRIOLA".
  const std::vector<size_t> widths = {15, 10, 10, 13, 11, 10};
  const std::vector<std::string> kinds = {"PONTE", "BIVIO", "BIVIO", "PONTE", "PONTE", "PONTE"};
  ASSERT_EQ(linea.didascalie.size(), positions.size());
  const std::regex form(R"(cartello_indicatore,  \d+,   \(([A-Z ]+)\)\(([A-Z ]+)\))");
  for (size_t i = 0; i < positions.size(); ++i) {
    const records::Didascalia& d = linea.didascalie[i];
    std::smatch m;
    ASSERT_TRUE(std::regex_match(d.riga, m, form)) << d.riga;
    EXPECT_EQ(d.posizione, positions[i]);
    const std::string first = m[1], second = m[2];
    EXPECT_EQ(first.size(), widths[i]) << d.riga;
    EXPECT_EQ(second.size(), widths[i]) << d.riga;
    EXPECT_EQ(first.substr(0, 5), kinds[i]) << d.riga;
    // The search starts just past the five-letter kind, so only padding blanks may follow it.
    EXPECT_EQ(first.find_first_not_of(' ', 5), std::string::npos) << d.riga;
    // The second part ends in a letter, so it is the one that sets the common width.
    EXPECT_NE(second.back(), ' ') << d.riga;
    if (kinds[i] == "PONTE") {
      EXPECT_EQ(second.substr(0, 6), "FIUME ") << d.riga;
    }
  }
  EXPECT_EQ(linea.didascalie[0].riga,
            "cartello_indicatore,  68500,   (PONTE          )(FIUME ZEMBRIOLA)");
  EXPECT_EQ(linea.didascalie[1].text, linea.didascalie[2].text);
}

class LineFile : public ::testing::Test {
 protected:
  // names is made from folder, so folder has to be declared first.
  TestFolder folder;
  FileNames names = folder.names();
  NativeFileSystem fs;
};

TEST_F(LineFile, WritesTheTableAsCrLfLinesReplacingAnOlderLongerFile) {
  const std::string path = names.linea_txt();
  EXPECT_EQ(std::filesystem::path(path).filename(), "Torvellanza_Marsega_linea.txt");
  // The older file has 2000 lines against 336 new ones. A write that did not cut the old content
  // would leave a tail behind and fail the comparison below.
  fs.replace(path, [](ByteSink& sink) {
    for (int i = 0; i < 2000; ++i) sink.write("an older line of an older run\r\n");
  });
  dati_linea(fs, names);
  const std::string bytes = fs.read(path);
  std::string expected;
  // The expected bytes come from the table itself, so this test covers line ends, order and
  // completeness, while the wording is pinned by the table tests.
  for (const std::string& line : text_lines(linea_text())) expected += line + "\r\n";
  EXPECT_EQ(bytes, expected);
  size_t crlf = 0;
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) {
    ++crlf;
  }
  EXPECT_EQ(crlf, 336u);
  EXPECT_EQ(bytes.substr(bytes.size() - 8), "[fine]\r\n");
  EXPECT_EQ(bytes.find(std::string(kEndMarker)), std::string::npos);
  // The first line feed must belong to the first CR LF pair, so no bare one comes before it.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
}

}  // namespace
}  // namespace compila
