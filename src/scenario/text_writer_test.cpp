/*
 * Checks which bytes a built-in text turns into, both through a file system held in memory and
 * through testo_in_byte. The tests fill a table, write it, and look at where the output stops: at
 * the marker, or at the end of a table without one.
 */
#include "scenario/text_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

#include "testing/memory_file_system.h"

namespace compila {
namespace {

TEST(TextWriter, WritesEveryEntryUpToTheEndMarkerWithCrLf) {
  TestoIncorporato testo;
  riempi_testo(testo, {"", "[generale]", "orologio,    13              40            30 "});
  MemoryFileSystem fs;
  // Longer than the new content, so a write that did not truncate would leave a visible tail.
  fs.files["x.txt"] = "an older and much longer content that must not survive";
  scrivi_testo(fs, "x.txt", testo);
  EXPECT_EQ(fs.files["x.txt"],
            "\r\n[generale]\r\norologio,    13              40            30 \r\n");
  EXPECT_EQ(testo_in_byte(testo), fs.files["x.txt"]);
}

TEST(TextWriter, AnEndMarkerInEntryZeroGivesAnEmptyFile) {
  TestoIncorporato testo;
  riempi_testo(testo, {});
  EXPECT_EQ(testo[0], kFineFile);
  MemoryFileSystem fs;
  fs.files["note.txt"] = "old notes";
  scrivi_testo(fs, "note.txt", testo);
  EXPECT_EQ(fs.files["note.txt"], "");
}

TEST(TextWriter, ATextWithoutEndMarkerStopsAtTheEndOfTheTable) {
  TestoIncorporato testo;
  // Overwrites every entry, the marker included; each then yields "a" plus CR LF, three bytes.
  testo.fill("a");
  EXPECT_EQ(testo_in_byte(testo).size(), 3u * kVociTesto);
}

TEST(TextWriter, TheEndMarkerMustMatchExactly) {
  TestoIncorporato testo;
  riempi_testo(testo, {"Riferimento fine del file", "riferimento fine del file "});
  EXPECT_EQ(testo_in_byte(testo), "Riferimento fine del file\r\nriferimento fine del file \r\n");
}

TEST(EmbeddedText, RefusesMoreThanAThousandLines) {
  TestoIncorporato testo;
  // The views are all empty, so only their number can cause the refusal.
  const std::array<std::string_view, 1001> lines{};
  EXPECT_THROW(riempi_testo(testo, std::span<const std::string_view>(lines)), std::length_error);
  const std::array<std::string_view, 1000> fits{};
  EXPECT_NO_THROW(riempi_testo(testo, std::span<const std::string_view>(fits)));
  // A thousand lines fill entries 0 to 999, which leaves entry 1000 for the marker.
  EXPECT_EQ(testo[1000], kFineFile);
}

}  // namespace
}  // namespace compila
