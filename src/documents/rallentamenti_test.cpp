/*
 * Pins the built-in slowdown order to its exact printed form. A fixture builds the text afresh for
 * each test and splits it into lines. One test compares the heading, rows and legend with literal
 * text; the other checks the table's geometry by column, so a shifted cell is reported by its bar.
 */
#include "documents/rallentamenti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "testing/source_records.h"

namespace compila {
namespace {

using records::text_lines;

const std::string kEmptyRow =
    " |   |                            |            |          |         |            |";
const std::string kEdge =
    " |___|____________________________|____________|__________|_________|____________|";

class SlowdownOrder : public ::testing::Test {
 protected:
  // Must stay declared before `lines`, whose initialiser reads it: members are initialised in
  // declaration order.
  BuiltInText text = slowdown_order_text();
  std::vector<std::string> lines = text_lines(text);
};

TEST_F(SlowdownOrder, HoldsTheFormLineForLine) {
  ASSERT_EQ(lines.size(), 46u);
  EXPECT_EQ(text[46], kEndMarker);
  size_t bytes = 0;
  // The 2 stands for the CR LF after each line, so an empty line still counts 2 bytes.
  for (const std::string& line : lines) bytes += line.size() + 2;
  EXPECT_EQ(bytes, 3286u);
  const std::vector<std::string> head = {
      "",
      "                               Modulo M. 3",
      "                           ORDINE DI RALLENTAMENTO",
      " " + std::string(80, '_'),
      "  Linea  TORVELLANZA MARSEGA",
      "",
      "  Si ordina al macchinista del treno 730 di effettuare i seguenti rallentamenti",
      "  " + std::string(79, '_'),
      " |   |                            |Inizio dopo |          |         |            |",
      " | N.|      FRA LE STAZIONI       | il cippo   | Velocita'|Lunghezza|Prescrizioni|",
      " |   |   (o nelle Stazioni di)    |chilometrico|          |   metri | specifiche |",
      kEdge,
      " | 1 |VESCA DORLINA - TRAVOSENA   |  144.900   |    50    |   300   |            |",
      " | 2 |VALMERSINO T. - VENTRASCOLA |  155.500   |    80    |   500   |            |"};
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << i;
  // Two filled rows and these 24 blank ones make 26 in the table.
  for (size_t i = 14; i <= 37; ++i) EXPECT_EQ(lines[i], kEmptyRow) << i;
  EXPECT_EQ(lines[38], lines[11]);
  const std::vector<std::string> legend = {
      "",
      "              Prescrizioni specifiche",
      " A - Da rispettare con tutto il treno (per i treni viaggiatori)",
      " B - Interessa anche la stazione di.......",
      " D - Rallentamneto N. ... e N. ...  sono contigui",
      " C - Da rispettare dalle ore ....  alle ore ..... di tutti",
      "     i giorni esclusi i seguenti:........."};
  for (size_t i = 0; i < legend.size(); ++i) EXPECT_EQ(lines[39 + i], legend[i]) << 39 + i;
}

TEST_F(SlowdownOrder, TableRowsHaveTheirBarsAndWidth) {
  // Cell widths follow from the gaps: bars at 5 and 34 leave 34 - 5 - 1 = 28 characters for the
  // stations.
  const std::array<size_t, 7> bars = {1, 5, 34, 47, 58, 68, 81};
  for (size_t i = 8; i <= 38; ++i) {
    const std::string& row = lines[i];
    // Must hold before the bar at column 81 is read.
    ASSERT_EQ(row.size(), 82u) << i;
    EXPECT_EQ(row[0], ' ') << i;
    // With the seven positions checked next, this rules out a stray bar inside a cell.
    EXPECT_EQ(std::count(row.begin(), row.end(), '|'), 7) << row;
    for (size_t bar : bars) EXPECT_EQ(row[bar], '|') << row;
  }
  // The filled rows: number, stations, kilometre post, speed and length in their cells.
  EXPECT_EQ(lines[12].substr(2, 3), " 1 ");
  EXPECT_EQ(lines[13].substr(2, 3), " 2 ");
  EXPECT_EQ(lines[12].substr(48, 10), "    50    ");
  EXPECT_EQ(lines[13].substr(59, 9), "   500   ");
}

}  // namespace
}  // namespace compila
