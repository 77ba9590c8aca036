/*
 * Checks single rows character by character against written-out text, and whole sheets through the
 * positions of their lines. Two small helpers make the rows and sheets, with place names and
 * kilometres that tell which row was drawn. A full page takes 46 lines from its header to its last
 * row, after the two blank lines that open the sheet, and the fixed indexes in the tests rest on
 * that.
 */
#include "documents/sheet_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

SheetRow row(std::string place, std::string progressive, TimeForm form = TimeForm::none,
             std::string time = "", SheetSpeeds shown = {}) {
  SheetRow r;
  r.place = std::move(place);
  r.progressive = std::move(progressive);
  r.time_form = form;
  r.time = std::move(time);
  r.shown = shown;
  // Filled in on each row, while `shown` is empty unless a test gives it, so the drawn text tells
  // which of the two sets of speeds was used.
  r.in_force = {100, 90, 80};
  return r;
}

TEST(SheetLayout, RowsInEveryFormLineUpWithTheColumns) {
  struct Case {
    SheetRow row;
    bool bottom_edge;
    const char* text;
  };
  // Between them the cases draw the time at its three starting places, speeds of one to three
  // digits, absent speeds, and both plain and edge rows. In the edge rows the blanks inside a name
  // stay, and those after it become underscores.
  const Case cases[] = {
      {row("TORVELLANZA", "91+000", TimeForm::departure, "13.41", {160, 150, 120}), false,
       " | 160 | 150 |   91+000 | 120 |TORVELLANZA                 |          13.41 |     |"},
      {row("SANT'ELIDIA", "115+300", TimeForm::passing, "13.53+"), false,
       " |     |     |  115+300 |     |SANT'ELIDIA                 |     13.53+     |     |"},
      {row("ORMESTA", "29+100", TimeForm::stop, "15.00"), false,
       " |     |     |   29+100 |     |ORMESTA                     |          15.00 |     |"},
      {row("MARSEGA CENTRALE", "20+000", TimeForm::arrival, "16.49"), false,
       " |     |     |   20+000 |     |MARSEGA CENTRALE            | 16.49          |     |"},
      {row("Deviatoio di Uscita", "124+500", TimeForm::none, "", {140, 130, {}}), false,
       " | 140 | 130 |  124+500 |     |Deviatoio di Uscita         |                |     |"},
      {row("Cartello Indicatore", "4+000", TimeForm::none, "", {60, {}, 5}), false,
       " |  60 |     |    4+000 |   5 |Cartello Indicatore         |                |     |"},
      {row("PRELMASCO", "18+600", TimeForm::passing, "14.50"), true,
       " |_____|_____|___18+600_|_____|PRELMASCO___________________|_____14.50______|_____|"},
      {row("Seg.Prot.LA TERVIA C.le", "85+200", TimeForm::none, "", {80, 80, 70}), true,
       " |__80_|__80_|___85+200_|__70_|Seg.Prot.LA TERVIA C.le_____|________________|_____|"},
      // A name longer than its cell is shortened by the one rule.
      {row("SAN MARZIO DI SOPRA LUVENA DEL MONTE", "1000+050"), false,
       " |     |     | 1000+050 |     |SAN MARZIO DI SOPRA L. D. M.|                |     |"},
      // A name of exactly the cell's width stays whole.
      {row("ABCDEFGHIJKLMNOPQRSTUVWXYZ01", "0+000"), false,
       " |     |     |    0+000 |     |ABCDEFGHIJKLMNOPQRSTUVWXYZ01|                |     |"},
  };
  for (const Case& c : cases) {
    // EXPECT lets the loop go on after a failure, so the place name is added to tell which case
    // broke.
    EXPECT_EQ(sheet_row_text(c.row, c.bottom_edge), c.text) << c.row.place;
    // The blank and bar on the left make 2, the seven cells 74 and the bars after them 7, which
    // gives 83 for both kinds of row.
    EXPECT_EQ(sheet_row_text(c.row, c.bottom_edge).size(), 83u);
  }
}

TrainSheetData sheet_of(size_t rows) {
  TrainSheetData d;
  // In order, the train number, the category and the braked mass, as the header lines expected
  // below show.
  d.header = {"730", "KT", "125%"};
  for (size_t k = 0; k < rows; ++k) {
    // Places count from 1 and kilometres from 0, so PLACE 32 stands at 31+000.
    d.rows.push_back(row("PLACE " + std::to_string(k + 1), std::to_string(k) + "+000"));
  }
  return d;
}

TEST(SheetLayout, APageHoldsThirtyTwoRowsUnderItsHeader) {
  const std::vector<std::string> lines = train_sheet_lines(sheet_of(32));
  // Two opening blanks, 9 header lines, a blank, 4 lines of table head, 32 rows and 2 closing
  // lines. ASSERT stops the test on a shorter sheet, where the indexes below would read past the
  // end.
  ASSERT_EQ(lines.size(), 50u);
  const std::vector<std::string> head(lines.begin(), lines.begin() + 16);
  EXPECT_EQ(
      head,
      (std::vector<std::string>{
          "",
          "",
          "  ___________________                                               ______________",
          " |                   |                    SCHEDA 1/1               |              |",
          " |   TRENO n.730     |                   da: PLACE 1               |              |",
          " |___________________|                    a: PLACE 32              |     125%     |",
          "                                                                   |______________|",
          "  ___________________                ___________________",
          " |  CLASSIFICAZIONE  |              |  MASSA BLOCCATA   |       ",
          " |        KT         |              |                   |",
          " |___________________|              |___________________|",
          "",
          "  ________________________________________________________________________________",
          " | Vel.| Vel.| Progr Km |  No |   Localita' di  Servizio   |     Orario     | Rec |",
          " | Lim.|Marc.|          |  Rs |                            |                |     |",
          " |_____|_____|__________|_____|____________________________|________________|_____|",
      }));
  // The one page is the last: its last row is written plainly and the closing rule follows.
  EXPECT_EQ(lines[47],
            " |     |     |   31+000 |     |PLACE 32                    |                |     |");
  EXPECT_EQ(lines[48], lines[15]);
  EXPECT_EQ(lines[49], "");
}

TEST(SheetLayout, ALaterPageStartsWithTheRowOnWhichThePageBeforeEnded) {
  const std::vector<std::string> lines = train_sheet_lines(sheet_of(33));
  // The first page takes 2 + 46 + 5 lines with its separator. The second takes 18: 14 above its
  // rows, the repeated row, the one new row and 2 closing lines.
  ASSERT_EQ(lines.size(), 53u + 18u);
  EXPECT_EQ(lines[3],
            " |                   |                    SCHEDA 1/2               |              |");
  EXPECT_EQ(lines[47],
            " |_____|_____|___31+000_|_____|PLACE 32____________________|________________|_____|");
  EXPECT_EQ(lines[48], "");
  EXPECT_EQ(lines[50], std::string(81, '.'));
  EXPECT_EQ(lines[52], "");
  EXPECT_EQ(lines[54],
            " |                   |                    SCHEDA 2/2               |              |");
  EXPECT_EQ(lines[55],
            " |   TRENO n.730     |                   da: PLACE 32              |              |");
  EXPECT_EQ(lines[56],
            " |___________________|                    a: PLACE 33              |     125%     |");
  // The repeated row carries the speeds in force there.
  EXPECT_EQ(lines[67],
            " | 100 |  90 |   31+000 |  80 |PLACE 32                    |                |     |");
  // This row has speeds in force too but shows none: only the repeated row has them filled in.
  EXPECT_EQ(lines[68],
            " |     |     |   32+000 |     |PLACE 33                    |                |     |");
  EXPECT_EQ(lines[69], lines[15]);
}

TEST(SheetLayout, PagesAfterTheSecondAreSeparatedByTheShorterRule) {
  // 32 rows, then 31 new ones a page: 95 rows take four pages, the last with two rows.
  const std::vector<std::vector<SheetRow>> pages = sheet_pages(sheet_of(95));
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[3].size(), 2u);
  // The pages end on rows 32, 63 and 94, so the fourth opens with row 94 again and adds only row
  // 95.
  EXPECT_EQ(pages[3][0].place, "PLACE 94");
  const std::vector<std::string> lines = train_sheet_lines(sheet_of(95));
  // The terms follow the sheet from top to bottom: the opening blanks, three full pages each with
  // its separator, then the last page as 14 lines above its rows, two rows and two closing lines.
  EXPECT_EQ(lines.size(), 2u + 46 + 5 + 46 + 4 + 46 + 4 + 14 + 2 + 2);
  EXPECT_EQ(lines[50], std::string(81, '.'));
  EXPECT_EQ(lines[101], std::string(72, '.'));
  EXPECT_EQ(lines[102], "");
  EXPECT_EQ(lines[103], lines[2]);  // the next header follows at once
  // The third header line of page three. The 25 characters from column 41 are the 4 of "da: " and
  // the first 21 of the place, which is the repeated row 63.
  EXPECT_EQ(lines[105].substr(41, 25), "da: PLACE 63             ");
}

TEST(SheetLayout, ASheetWithoutRowsIsOnePageWithItsHeadAndRule) {
  const std::vector<std::string> lines = train_sheet_lines(sheet_of(0));
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[4],
            " |   TRENO n.730     |                   da:                       |              |");
  EXPECT_EQ(lines[16], lines[15]);
}

TEST(SheetLayout, TheHeaderShortensALongPlaceToItsTwentyTwoCharacters) {
  TrainSheetData d = sheet_of(2);
  // At 27 characters this name fits the table's place cell of 28 but not the header's 22, so it is
  // the header's own limit that shortens it.
  d.rows[0].place = "Seg.Prot.LA TERVIA CENTRALE";
  const std::vector<std::string> lines = train_sheet_lines(d);
  EXPECT_EQ(lines[4],
            " |   TRENO n.730     |                   da: Seg.Prot.LA TERVIA C. |              |");
}

}  // namespace
}  // namespace compila
