/*
 * Checks the train sheet as a printed form, down to single characters, without comparing it with
 * the line and train texts. The fixture splits the built-in text into lines, and fixed line
 * numbers and bar columns then lead the tests to page headers, table rows and cells. Rows that
 * double as the bottom edge of a page are first turned back into plain rows, so that one set of
 * cell rules fits all. Any change in the number of lines shifts those constants, and the tests
 * that use them must follow.
 */
#include "documents/scheda_treno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <vector>

#include "testing/source_records.h"

namespace compila {
namespace {

using records::text_lines;

// Columns of the eight bars. Cell i lies between bars i and i + 1, which gives widths of 5, 5, 10,
// 5, 28, 16 and 5.
constexpr std::array<size_t, 8> kBars = {1, 7, 13, 24, 30, 59, 76, 82};
// First line of each page header, first and last table row of each page.
constexpr std::array<size_t, 4> kHeader = {2, 53, 103, 153};
// On pages 2 to 4 this is the row repeated from the page before, so tests that count new
// information skip it.
constexpr std::array<size_t, 4> kFirstRow = {16, 67, 117, 167};
constexpr std::array<size_t, 4> kLastRow = {47, 98, 148, 169};

const std::vector<std::string> kTableHead = {
    "  ________________________________________________________________________________",
    " | Vel.| Vel.| Progr Km |  No |   Localita' di  Servizio   |     Orario     | Rec |",
    " | Lim.|Marc.|          |  Rs |                            |                |     |",
    " |_____|_____|__________|_____|____________________________|________________|_____|"};

// Writes `text` over the same number of characters of `line` from `at` on.
void overwrite(std::string& line, size_t at, const std::string& text) {
  // Keeps the copy from writing past the end of the string. On failure the helper returns with the
  // line unchanged, but the calling test goes on.
  ASSERT_LE(at + text.size(), line.size());
  std::copy(text.begin(), text.end(), line.begin() + static_cast<std::ptrdiff_t>(at));
}

// The seven cells of a table row, without their bars.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < kBars.size(); ++i) {
    // Starts one past the left bar and leaves out the right one: bars 13 and 24 give the ten
    // characters 14 to 23.
    out.push_back(row.substr(kBars[i] + 1, kBars[i + 1] - kBars[i] - 1));
  }
  return out;
}

// A bottom-edge row read back as the plain row it draws.
std::string plain(const std::string& row) {
  std::string out = row;
  // Replaces underscores in the whole row. Bars and text stay in their columns, so cells() works
  // on the result.
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

class Sheet : public ::testing::Test {
 protected:
  // Must stay declared ahead of `lines`, which is built from it; members are initialised in order
  // of declaration.
  BuiltInText text = train_sheet_text();
  std::vector<std::string> lines = text_lines(text);

  // Sheet line numbers of the table rows on all pages, repeated rows included: 32 + 32 + 32 + 3 =
  // 99.
  std::vector<size_t> table_rows() const {
    std::vector<size_t> out;
    for (size_t page = 0; page < 4; ++page) {
      for (size_t i = kFirstRow[page]; i <= kLastRow[page]; ++i) out.push_back(i);
    }
    return out;
  }
};

TEST_F(Sheet, HoldsTheLinesAndBytesOfFourPages) {
  // Fatal on purpose, because the checks below index lines up to 171 and would otherwise read past
  // the end.
  ASSERT_EQ(lines.size(), 172u);
  EXPECT_EQ(text[172], kEndMarker);
  size_t bytes = 0;
  // Counts 2 bytes per line beyond its characters. For 172 lines that is 344, which leaves 12441
  // characters of text.
  for (const std::string& line : lines) bytes += line.size() + 2;
  EXPECT_EQ(bytes, 12785u);
  for (size_t i : {0, 1, 11, 48, 49, 51, 52, 62, 99, 100, 102, 112, 149, 150, 152, 162, 171}) {
    EXPECT_TRUE(lines[i].empty()) << i;
  }
  EXPECT_EQ(lines[50], std::string(81, '.'));
  EXPECT_EQ(lines[101], std::string(72, '.'));
  EXPECT_EQ(lines[151], std::string(72, '.'));
  for (size_t page = 0; page < 4; ++page) {
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(lines[kHeader[page] + 10 + k], kTableHead[k]);
  }
  // The last row of page 4 is a plain row, so its table needs a separate closing line.
  EXPECT_EQ(lines[170], kTableHead[3]);
  for (size_t i : table_rows()) EXPECT_EQ(lines[i].size(), 83u) << i;
}

TEST_F(Sheet, PageHeadersNameTheirPageAndStretch) {
  const std::vector<std::string> page_1 = {
      "  ___________________                                               ______________",
      " |                   |                    SCHEDA 1/4               |              |",
      " |   TRENO n.730     |                   da: TORVELLANZA           |    V200 C    |",
      " |___________________|                    a: PRELMASCO             |     125%     |",
      "                                                                   |______________|",
      "  ___________________                ___________________",
      " |  CLASSIFICAZIONE  |              |  MASSA BLOCCATA   |       ",
      " |        KT         |              |      580T         |",
      " |___________________|              |___________________|"};
  // Five names serve four pages, because each page runs from places[page] to places[page + 1] and
  // so begins where the one before ended.
  const std::array<std::string, 5> places = {"TORVELLANZA", "PRELMASCO", "Seg.Prot.LA TERVIA C.",
                                             "Km 14+200", "MARSEGA C.le"};
  for (size_t page = 0; page < 4; ++page) {
    std::vector<std::string> expected = page_1;
    overwrite(expected[1], 49, std::to_string(page + 1));
    // Padding to the full 22 characters wipes out what is left of page 1's longer name.
    overwrite(expected[2], 45, places[page] + std::string(22 - places[page].size(), ' '));
    overwrite(expected[3], 45, places[page + 1] + std::string(22 - places[page + 1].size(), ' '));
    for (size_t k = 0; k < 9; ++k) {
      EXPECT_EQ(lines[kHeader[page] + k], expected[k]) << "page " << page + 1 << " line " << k;
    }
  }
  EXPECT_EQ(lines[2].size(), 82u);
  EXPECT_EQ(lines[7].size(), 56u);
  EXPECT_EQ(lines[8].size(), 64u);
  EXPECT_EQ(lines[9].size(), 57u);
}

TEST_F(Sheet, EveryTableRowHasItsBarsAndCellForms) {
  // A speed is blank, or has two or three digits that end in the fourth of the five columns.
  const std::regex speed(R"(     |  \d\d | \d\d\d )");
  const std::regex progressive(R"( *\d{1,3}\+\d{3} )");
  const std::regex place(R"([^ ].*[^ ] *)");
  // The accepted forms are a departure alone on the right, a single time in the middle with an
  // optional plus, arrival and departure, an arrival alone on the left, and a blank cell.
  const std::vector<std::regex> times = {std::regex(R"( {10}\d\d\.\d\d )"),
                                         std::regex(R"( {5}\d\d\.\d\d[ +] {5})"),
                                         std::regex(R"( \d\d\.\d\d {4}\d\d\.\d\d )"),
                                         std::regex(R"( \d\d\.\d\d {10})"), std::regex(R"( {16})")};
  const std::regex recovery(R"( 0\.5 | {5})");
  for (size_t i : table_rows()) {
    // Page 4 is left out because its last row is not drawn as an edge.
    const bool edge = i == kLastRow[0] || i == kLastRow[1] || i == kLastRow[2];
    const std::string row = edge ? plain(lines[i]) : lines[i];
    ASSERT_EQ(row.size(), 83u) << i;
    EXPECT_EQ(row[0], ' ') << i;
    // The count rules out stray bars inside a cell, while the next check fixes where the eight
    // stand.
    EXPECT_EQ(std::count(row.begin(), row.end(), '|'), 8) << row;
    for (size_t bar : kBars) EXPECT_EQ(row[bar], '|') << row;
    const auto c = cells(row);
    for (size_t k : {0, 1, 3}) EXPECT_TRUE(std::regex_match(c[k], speed)) << row;
    EXPECT_TRUE(std::regex_match(c[2], progressive)) << row;
    EXPECT_TRUE(std::regex_match(c[4], place)) << row;
    EXPECT_TRUE(std::any_of(times.begin(), times.end(), [&](const std::regex& r) {
      return std::regex_match(c[5], r);
    })) << row;
    EXPECT_TRUE(std::regex_match(c[6], recovery)) << row;
  }
  EXPECT_EQ(cells(lines[kFirstRow[0]])[5], "          13.41 ");
  EXPECT_EQ(cells(lines[kLastRow[3]])[5], " 16.49          ");
}

TEST_F(Sheet, BottomEdgesDrawTheirBlanksAsUnderscores) {
  for (size_t page = 0; page < 3; ++page) {
    const std::string& row = lines[kLastRow[page]];
    const std::string p = plain(row);
    EXPECT_EQ(row[0], ' ') << row;
    for (size_t k = 2; k < 82; ++k) {
      if (p[k] != ' ') continue;
      // Only the blanks between the words of a place name stay, and on page 3 the one
      // ahead of the third speed.
      const bool in_name = k > 30 && k < 59 && p.find_first_not_of(' ', k) < 59;
      if (page == 2 && k == 26) {
        EXPECT_EQ(row[k], ' ') << row;
      } else if (in_name) {
        EXPECT_EQ(row[k], ' ') << row;
      } else {
        EXPECT_EQ(row[k], '_') << row << " column " << k;
      }
    }
  }
  EXPECT_EQ(lines[148].substr(25, 5), "_ 90_");
}

TEST_F(Sheet, PagesTwoToFourRepeatTheRowThePageBeforeEndedOn) {
  for (size_t page = 1; page < 4; ++page) {
    const auto before = cells(plain(lines[kLastRow[page - 1]]));
    const auto first = cells(lines[kFirstRow[page]]);
    // Progressive, place, time and recovery must be the same. The speeds are left out, because the
    // repeated row prints them even where the earlier row left them blank.
    for (size_t k : {2, 4, 5, 6}) EXPECT_EQ(first[k], before[k]) << "page " << page + 1;
    // The three speeds in force there are written out.
    for (size_t k : {0, 1, 3}) EXPECT_NE(first[k], "     ") << lines[kFirstRow[page]];
  }
  // In force: the last value that each speed cell showed on the rows before.
  std::array<std::string, 4> in_force;
  for (size_t i : table_rows()) {
    const auto c = cells(plain(lines[i]));
    for (size_t k : {0, 1, 3}) {
      if (i == kFirstRow[1] || i == kFirstRow[2] || i == kFirstRow[3]) {
        EXPECT_EQ(c[k], in_force[k]) << lines[i];
      }
      if (c[k] != "     ") in_force[k] = c[k];
    }
  }
}

TEST_F(Sheet, SpeedCellsFollowTheirCounts) {
  int only_running = 0, without_third = 0, all_three = 0;
  for (size_t i : table_rows()) {
    // Repeated rows announce nothing new and would distort the counts.
    if (i == kFirstRow[1] || i == kFirstRow[2] || i == kFirstRow[3]) continue;
    const auto c = cells(plain(lines[i]));
    const bool lim = c[0] != "     ", run = c[1] != "     ", third = c[3] != "     ";
    if (!lim && !run && !third) continue;
    // A row that shows any speed shows the running one, and a third speed also requires a limit.
    // That leaves the three combinations counted here.
    EXPECT_TRUE(run) << lines[i];
    if (lim && third) {
      ++all_three;
    } else if (lim) {
      ++without_third;
    } else {
      EXPECT_FALSE(third) << lines[i];
      ++only_running;
    }
    if (lim) {
      EXPECT_LE(std::stoi(c[1]), std::stoi(c[0])) << lines[i];
    }
    if (lim && third) {
      EXPECT_LE(std::stoi(c[3]), std::stoi(c[0])) << lines[i];
    }
  }
  EXPECT_EQ(only_running, 5);
  EXPECT_EQ(without_third, 2);
  EXPECT_GT(all_three, only_running + without_third);
}

TEST_F(Sheet, HoldsTheTellingRows) {
  EXPECT_EQ(lines[16],
            " | 160 | 150 |   91+000 | 120 |TORVELLANZA                 |          13.41 |     |");
  EXPECT_EQ(lines[47],
            " |_____|_____|___18+600_|_____|PRELMASCO___________________|_____14.50______|_____|");
  EXPECT_EQ(lines[67],
            " |  95 |  90 |   18+600 |  80 |PRELMASCO                   |     14.50      |     |");
  EXPECT_EQ(lines[98],
            " |__80_|__80_|___85+200_|__70_|Seg.Prot.LA TERVIA C.le_____|________________|_____|");
  EXPECT_EQ(lines[169],
            " |     |     |   20+000 |     |MARSEGA CENTRALE            | 16.49          |     |");
  // These rows are looked for anywhere in the sheet, since their exact text matters here and not
  // their line.
  for (const char* row :
       {" | 115 | 110 |  117+800 | 100 |Cartello Indicatore         |                |     |",
        " | 140 | 130 |  124+500 |     |Deviatoio di Uscita         |                |     |",
        " | 110 | 105 |    4+000 |     |Cippo Km 4.000              |                |     |",
        " |     |     |   29+100 |     |ORMESTA                     | 14.59    15.00 | 0.5 |"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;
  }
}

}  // namespace
}  // namespace compila
