/*
 * Runs format_text on small texts and compares the complete output, so a change to a line that
 * should stay fails as surely as a wrong column. The last test checks the keyword spellings
 * against the record table, since formatted text must still be recognised as the same kind.
 */
#include "scenario/text_format.h"

#include <gtest/gtest.h>

#include "scenario/record_scan.h"

namespace compila {
namespace {

// Headers, the empty line and the comment split the text into three groups, each with its own
// value column. In the last one "cartello_indicatore," is longest at 20 characters, so "pendenza,"
// is padded to 20 before its values.
TEST(TextFormat, AlignsNeighbouringRecordsAndSpellsEachKeywordOneWay) {
  const std::string text =
      "[generale]\r\nlunghezza percorso,3000\r\nsfondo uno,    1\r\n"
      "ripetizione segnali codici 9,0,  2000\r\n[curve]\r\n"
      "Curva S 4,  100,  200\r\ncurvaD2, 1500, 50\r\n\r\n"
      "- commento, resta com'e'\r\n"
      "Pendenza,  300,   -6   \r\npendenza, 1200, 12\r\n"
      "indicatori_vmax,  900,  140,  160,  160,  0,  ,  ,  ,  0\r\n"
      "cartello_indicatore,   1800,   (PONTE   )(FIUME)   \r\n[fine]\r\n";
  EXPECT_EQ(format_text(text, SourceText::line),
            "[generale]\r\n"
            "lunghezza percorso,           3000\r\n"
            "sfondo uno,                   1\r\n"
            "ripetizione segnali 9 codici, 0, 2000\r\n"
            "[curve]\r\n"
            "curvas4,  100, 200\r\n"
            "curvad2, 1500,  50\r\n"
            "\r\n"
            "- commento, resta com'e'\r\n"
            "pendenza,             300, -6\r\n"
            "pendenza,            1200, 12\r\n"
            "indicatori_vmax,     900, 140, 160, 160, 0, , , , 0\r\n"
            "cartello_indicatore, 1800, (PONTE   )(FIUME)\r\n"
            "[fine]\r\n");
}

TEST(TextFormat, LeavesAloneEveryLineThatIsNotOneWholeRecord) {
  // Blank-separated numbers become fields of their own; a record over two lines, a number
  // the reader takes otherwise, a field of two kinds and the preamble stay as they are.
  const std::string text =
      "testo libero, stazione\nsegnale\n[generale]\norologio,  13   40  30 \n"
      "velocita, 0 ,\n 160\nsabbia, 1x\nstazione segnale, 1, 2\n";
  // Only the orologio line changes: its three numbers gain commas and its trailing blank goes. The
  // LF line ends stay.
  EXPECT_EQ(format_text(text, SourceText::train),
            "testo libero, stazione\nsegnale\n[generale]\norologio, 13, 40, 30\n"
            "velocita, 0 ,\n 160\nsabbia, 1x\nstazione segnale, 1, 2\n");
}

TEST(TextFormat, EachCanonicalKeywordNamesItsOwnKindAlone) {
  for (const RecordKind& kind : record_kinds()) {
    const std::optional<std::string> keyword = canonical_keyword(kind, kind.keyword);
    ASSERT_TRUE(keyword) << kind.name;
    const std::vector<const RecordKind*> kinds = kinds_matching(*keyword, kind.text);
    // Stops the test here, since front() on an empty list is undefined.
    ASSERT_EQ(kinds.size(), 1u) << *keyword;
    // Compares addresses, so the match must be the table's own entry and not merely an equal one.
    EXPECT_EQ(kinds.front(), &kind) << *keyword;
  }
  const RecordKind& curve = *find_record_kind("curva");
  // Class 2 wins over the earlier 5 because the lowest digit present is taken.
  EXPECT_EQ(canonical_keyword(curve, "curva sinistra 52"), "curvas2");
  EXPECT_EQ(canonical_keyword(curve, "curva"), std::nullopt);
}

}  // namespace
}  // namespace compila
