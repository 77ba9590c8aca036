/*
 * Checks how a built-in text becomes bytes, both through the file writer and in memory: CR LF
 * after every entry, stopping at the first end marker or the table's end. The last test covers how
 * many lines `fill_text` accepts.
 */
#include "scenario/text_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

#include "testing/memory_file_system.h"

namespace compila {
namespace {

TEST(TextWriter, WritesEveryEntryUpToTheEndMarkerWithCrLf) {
  BuiltInText text;
  fill_text(text, {"", "[generale]", "orologio,    13              40            30 "});
  MemoryFileSystem fs;
  fs.files["x.txt"] = "an older and much longer content that must not survive";
  write_built_in_text(fs, "x.txt", text);
  EXPECT_EQ(fs.files["x.txt"],
            "\r\n[generale]\r\norologio,    13              40            30 \r\n");
  EXPECT_EQ(text_in_bytes(text), fs.files["x.txt"]);
}

TEST(TextWriter, AnEndMarkerInEntryZeroGivesAnEmptyFile) {
  BuiltInText text;
  fill_text(text, {});
  EXPECT_EQ(text[0], kEndMarker);
  MemoryFileSystem fs;
  fs.files["note.txt"] = "old notes";
  write_built_in_text(fs, "note.txt", text);
  EXPECT_EQ(fs.files["note.txt"], "");
}

TEST(TextWriter, ATextWithoutEndMarkerStopsAtTheEndOfTheTable) {
  BuiltInText text;
  text.fill("a");
  // Each entry gives three bytes, `a` and CR LF.
  EXPECT_EQ(text_in_bytes(text).size(), 3u * kBuiltInTextEntries);
}

// A capital letter or a trailing blank makes an ordinary line, written like the others.
TEST(TextWriter, TheEndMarkerMustMatchExactly) {
  BuiltInText text;
  fill_text(text, {"Riferimento fine del file", "riferimento fine del file "});
  EXPECT_EQ(text_in_bytes(text), "Riferimento fine del file\r\nriferimento fine del file \r\n");
}

TEST(EmbeddedText, RefusesMoreThanAThousandLines) {
  BuiltInText text;
  // The views are all empty; only their number matters.
  const std::array<std::string_view, 1001> lines{};
  EXPECT_THROW(fill_text(text, std::span<const std::string_view>(lines)), std::length_error);
  const std::array<std::string_view, 1000> fits{};
  EXPECT_NO_THROW(fill_text(text, std::span<const std::string_view>(fits)));
  // The marker needs an entry of its own after the thousandth line.
  EXPECT_EQ(text[1000], kEndMarker);
}

}  // namespace
}  // namespace compila
