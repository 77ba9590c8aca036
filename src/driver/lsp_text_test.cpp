#include "driver/lsp_text.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

// "città" has an accented letter (one byte in Windows-1252, two in UTF-8, one UTF-16 unit);
// U+1F686 (a train) lies outside the Basic Multilingual Plane (four bytes, two UTF-16 units)
// and U+2192 (an arrow) inside it, neither in Windows-1252.
const std::string kText = "stazione, 300, CITTÀ\r\nx, \xF0\x9F\x9A\x86 \xE2\x86\x92 è, 5\nfine";

TEST(EditorText, EachCharacterIsOneByteOfTheCompiledText) {
  const EditorText t = EditorText::from_utf8(kText);
  EXPECT_EQ(t.bytes(), "stazione, 300, CITT\xC0\r\nx, ? ? \xE8, 5\nfine");
  ASSERT_EQ(t.unmappable().size(), 2u);
  EXPECT_EQ(t.unmappable()[0].line, 2);
  EXPECT_EQ(t.unmappable()[0].column, 4);
  EXPECT_EQ(t.unmappable()[0].character, U'\U0001F686');
  EXPECT_EQ(t.unmappable()[1].column, 6);
  EXPECT_EQ(t.line_count(), 3);
}

TEST(EditorText, ConvertsBetweenByteColumnsAndUtf16Positions) {
  const EditorText t = EditorText::from_utf8(kText);
  struct Case {
    int line, column, character;
  };
  // Line 2: "x, " then the train (2 units), a blank, the arrow, a blank, "è", ", 5".
  for (const Case c : {Case{1, 20, 19}, Case{2, 4, 3}, Case{2, 5, 5}, Case{2, 8, 8}, Case{2, 9, 9},
                       Case{3, 1, 0}}) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(t.position_of(c.line, c.column).character, c.character);
    EXPECT_EQ(t.column_of({c.line - 1, c.character}), c.column);
  }
  EXPECT_EQ(t.position_of(2, 99).character, 12);  // past the end: at the end
  EXPECT_EQ(t.column_of({1, 4}), 4);              // inside the pair: the character it splits
}

TEST(EditorText, AppliesIncrementalChangesAtUtf16Positions) {
  EditorText t = EditorText::from_utf8(kText);
  t.replace({{1, 5}, {1, 8}}, "é");  // the blank, the arrow and the blank after the train
  EXPECT_EQ(t.utf8(), "stazione, 300, CITTÀ\r\nx, \xF0\x9F\x9A\x86\xC3\xA9\xC3\xA8, 5\nfine");
  t.replace({{0, 20}, {1, 0}}, "");  // joins the first two lines
  EXPECT_EQ(t.line_count(), 2);
  EXPECT_EQ(t.bytes(), "stazione, 300, CITT\xC0x, ?\xE9\xE8, 5\nfine");
}

TEST(EditorText, ADiskTextKeepsItsBytes) {
  const EditorText t = EditorText::from_cp1252("CITT\xC0 \x81\r\n");
  // An undefined byte shows as U+FFFD, never as a C1 control character, and stays on disk.
  EXPECT_EQ(t.utf8(), "CITTÀ \xEF\xBF\xBD\r\n");
  EXPECT_EQ(t.bytes(), "CITT\xC0 \x81\r\n");
  EXPECT_TRUE(t.unmappable().empty());
  // The same character typed in the editor has no byte in Windows-1252.
  EXPECT_EQ(EditorText::from_utf8(t.utf8()).unmappable().size(), 1u);
}

}  // namespace
}  // namespace compila
