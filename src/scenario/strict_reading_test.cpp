// The strict reading over a small text per kind of warning, each pinned to its exact
// message, line and column; and the built-in texts, which give none.
#include "scenario/strict_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"
#include "testing/small_texts.h"

namespace compila {
namespace {

// Renders each warning on a line of its own, as `L:4:1-8 [code] field | message`, with its notes
// indented below. Columns start at 1 and the end is one past the last byte: the 7 letters of
// `stazone` span 1-8. Without warnings the result is an empty string. The records, the summary and
// the diagnostics that were only counted do not show here, so a test that cares about them must
// check them itself.
std::string describe(const StrictReport& r) {
  std::string out;
  for (const Diagnostic& w : r.warnings) {
    // Appended piece by piece: GCC 12 warns falsely about some literal-plus-string chains.
    for (const std::string& piece :
         {std::string(w.where.file == DiagnosticFile::line_text ? "L:" : "T:"),
          std::to_string(w.where.line), std::string(":"), std::to_string(w.where.column),
          std::string("-"), std::to_string(w.where.end_column), std::string(" ["), w.code,
          std::string("] "), w.field, std::string(" | "), diagnostic_message(w),
          std::string("\n")}) {
      out += piece;
    }
    // A note shows only its line, start column and message; its file and end column are left out,
    // so no expected text pins them.
    for (const RelatedLocation& related : w.related) {
      out += "  note ";
      out += std::to_string(related.where.line);
      out += ":";
      out += std::to_string(related.where.column);
      out += " | ";
      out += related.message.text();
      out += "\n";
    }
  }
  return out;
}

using test::kLinea;
using test::kTreno;

// One row of the table below: two source texts and the exact output of `describe`. The texts are
// strings with a length, since one row carries a NUL byte.
struct Case {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores, as GoogleTest demands.
  const char* name;
  std::string line;   // the line text
  std::string train;  // the train text
  const char* expected;
};

// Puts `extra` before the line numbered `at` (1-based) of `text`.
std::string insert_line(std::string text, int at, const std::string& extra) {
  size_t pos = 0;
  // For `at` 4 the search passes three line ends; for 1 it does not run. The text needs at least
  // `at` - 1 line ends: `npos` + 1 is 0, which would start over from the top.
  for (int i = 1; i < at; ++i) pos = text.find('\n', pos) + 1;
  text.insert(pos, extra + "\r\n");
  return text;
}

std::string in_line(const std::string& extra, int at = 4) {
  return insert_line(kLinea, at, extra);
}
std::string in_train(const std::string& extra, int at = 4) {
  return insert_line(kTreno, at, extra);
}

// Empty, as the rows share no set-up; it only ties the row type to the test.
class StrictReadingCase : public testing::TestWithParam<Case> {};

// Each row reads both texts, so a diagnostic about the untouched one would show as well and fail
// the row.
TEST_P(StrictReadingCase, TellsExactly) {
  const Case& c = GetParam();
  EXPECT_EQ(describe(strict_reading(c.line, c.train, false)), c.expected);
}

// Stored values wrap to their width: 300 in one byte is 300 - 256 = 44, and 40000 in 16 signed
// bits is 40000 - 65536 = -25536. A tab before a number is not dropped as a blank is: `\t10000`
// starts at column 20, right after the 19 bytes of `lunghezza percorso,`, and reads as 0. Columns
// count bytes, so `CITT` with a two-byte letter spans 83-89. An empty or binary text expects that
// one diagnostic alone, without one for the records it lacks.
INSTANTIATE_TEST_SUITE_P(
    Warnings, StrictReadingCase,
    testing::Values(
        Case{"clean", kLinea, kTreno, ""},
        Case{"misspelt_station", kLinea,
             in_train("stazone,  3000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41, "
                      " 0,  BETA"),
             "T:4:1-8 [unknown-keyword] keyword | `stazone` matches no record: the reader skips it "
             "and the values after it; did you mean `stazione`?\n"},
        Case{"misspelt_curve", in_line("cruvas4,  5000,  100"), kTreno,
             "L:4:1-8 [unknown-keyword] keyword | `cruvas4` matches no record: the reader skips it "
             "and the values after it; did you mean `curvas4`?\n"},
        Case{"misspelt_gradient", in_line("pendnza,  5000,  3"), kTreno,
             "L:4:1-8 [unknown-keyword] keyword | `pendnza` matches no record: the reader skips it "
             "and the values after it; did you mean `pendenza`?\n"},
        Case{"letter_case_general", in_line("Sfondo uno,  1", 3), kTreno,
             "L:3:1-11 [letter-case] keyword | `Sfondo uno` is not read as background 1: "
             "letter case matters in the general part, and the record is lost; did you mean "
             "`sfondo uno`?\n"},
        Case{"station_in_line", in_line("stazione,  1000"), kTreno,
             "L:4:1-9 [other-text] keyword | `stazione` is a record of the train text; the line "
             "text reader skips it\n"},
        Case{"gradient_in_general", in_line("pendenza, 30400, 6", 3), kTreno,
             "L:3:1-9 [misplaced-record] keyword | `pendenza` is a route record and stands in the "
             "general part, before the header that closes it; the reader skips it here\n"},
        Case{
            "general_after_general", in_line("sfondo uno,  1"), kTreno,
            "L:4:1-11 [misplaced-record] keyword | `sfondo uno` is a general record and stands "
            "after the general part, which `[curve]` on line 3 closed; the reader skips it here\n"},
        Case{"general_twice", in_line("lunghezza percorso,  20000", 3), kTreno,
             "L:3:1-19 [repeated-record] keyword | route length given again (first on line 2); the "
             "later value replaces the earlier\n"},
        Case{"cars_twice", kLinea, in_train("numero vetture, 4\r\nnumero vetture, 5"),
             "T:5:1-15 [repeated-record] keyword | number of cars given again (first on line 4); "
             "the later value replaces the earlier\n"},
        Case{"station_one_value_short", kLinea,
             in_train("stazione,  3000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  "
                      "41,  BETA"),
             "T:4:1-9 [value-count] keyword | a station record has 17 values; this line holds 16: "
             "the reader takes `stazione` (line 5) as its name; the station record on line 5 is "
             "lost\n"
             "  note 5:1 | this station record is read as values of the station on line 4\n"},
        Case{"board_one_value_more",
             in_line("indicatori_vmax,  900,  140,  160,  160,  0,  ,  ,  ,  0,  5"), kTreno,
             "L:4:60-61 [value-count] extra value | a speed-limit board record has 9 values; this "
             "line holds 10: the reader takes `5` as the next keyword\n"},
        Case{"curve_without_length", in_line("curvas4,  5000"), kTreno,
             "L:4:1-8 [value-count] keyword | a curve record has 2 values; this line holds 1: the "
             "reader takes `curvad4` (line 5) as its length; the curve record on line 5 is lost\n"
             "  note 5:1 | this curve record is read as values of the curve on line 4\n"},
        Case{"comma_in_name", kLinea,
             in_train("stazione,  3000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  "
                      "41,  0,  MIRANZO, BIVIO",
                      5),
             "T:5:92-97 [value-count] station value 17, name | a station name cannot hold a comma: "
             "the reader takes `MIRANZO` as the name and `BIVIO` as the next keyword\n"},
        Case{"decimal", kLinea, in_train("velocita,  500,  5.7", 3),
             "T:3:18-21 [number-format] speed limit value 2, speed | `5.7` is not a whole number: "
             "the reader takes 5\n"},
        Case{"plus", kLinea, in_train("velocita,  500,  +5", 3),
             "T:3:18-20 [number-format] speed limit value 2, speed | `+5` is not a number: the "
             "reader takes 0\n"},
        Case{"exponent", kLinea, in_train("velocita,  500,  1e3", 3),
             "T:3:18-21 [number-format] speed limit value 2, speed | `1e3` is not a whole number: "
             "the reader takes 1\n"},
        Case{"trailing_letters", kLinea, in_train("velocita,  500,  5abc", 3),
             "T:3:18-22 [number-format] speed limit value 2, speed | `5abc` is not a whole number: "
             "the reader takes 5\n"},
        Case{"text_for_number", kLinea, in_train("sabbia,  molta", 3),
             "T:3:10-15 [number-format] sand value 1, value | `molta` is not a number: the reader "
             "takes 0\n"},
        Case{"empty_value", kLinea, in_train("sabbia,  ", 3),
             "T:3:10-11 [empty-value] sand value 1, value | the value is empty: the reader takes "
             "0\n"},
        Case{"adhesion_above_255", kLinea, in_train("aderenza,  500,  300", 4),
             "T:4:18-21 [narrowed-value] adhesion value 2, adhesion | 300 does not fit the file "
             "(from 0 to 255): it is stored as 44\n"},
        Case{"abbattimento_beyond_16_bits", kLinea, in_train("abbattimento,  3000,  40000"),
             "T:4:23-28 [narrowed-value] abbattimento mark value 2, value | 40000 does not fit the "
             "file (at most 32767): it is stored as -25536\n"},
        Case{"signal_tempo_above_255", kLinea,
             in_train("segnale,  3000,  2,  4,  0,  0,  0,  2,  1,  0,  0,  300"),
             "T:4:54-57 [narrowed-value] signal value 11, tempo | 300 does not fit the file (from "
             "0 to 255): it is stored as 44\n"},
        // A gradient or a speed outside its range is refused by the compilation, which tells
        // it; the strict reading does not tell it a second time, nor as stored.
        Case{"gradient_refused", in_line("pendenza,  3000,  600"), kTreno, ""},
        Case{"speed_refused", kLinea, in_train("velocita,  500,  -145", 3), ""},
        Case{"gradients_out_of_order", in_line("pendenza,  3000,  6\r\npendenza,  2000,  0"),
             kTreno,
             "L:5:12-16 [order] gradient value 1, position | this gradient at 2000 m does not come "
             "after the one on line 4 at 3000 m; gradient records must stand in ascending position "
             "order: the reader applies it from 3050 m on\n"},
        Case{"curves_overlap", in_line("curvas2,  2400,  100", 5), kTreno,
             "L:5:11-15 [order] curve value 1, start | this curve starts at 2400 m, inside the "
             "curve on line 4 (2000 m to 2500 m); only its part after 2500 m is turned\n"},
        Case{"curves_out_of_order", in_line("curvas2,  1000,  100", 5), kTreno,
             "L:5:11-15 [order] curve value 1, start | this curve at 1000 m does not come after "
             "the one on line 4 at 2000 m; curve records must stand in ascending position order: "
             "the reader drops it\n"},
        Case{"speed_first_not_at_zero", kLinea,
             std::string(
                 "[generale]\r\nvelocita,  500,  100\r\naderenza, 0, 30\r\nstazione,  1000,  2,  "
                 "800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n"),
             "T:2:12-15 [order] speed limit value 1, position | the first speed limit record "
             "stands at 500 m; it must stand at 0 m, as nothing sets the value before it\n"},
        Case{"stations_out_of_order", kLinea,
             in_train("stazione,   500,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  "
                      "41,  0,  BETA",
                      5),
             "T:5:13-16 [order] station value 1, position | this station at 500 m does not come "
             "after the one on line 4 at 1000 m; station records must stand in ascending position "
             "order\n"},
        Case{"montagna_backwards", in_line("montagna,  3000,  2500,  11"), kTreno,
             "L:4:19-23 [order] montagna span value 2, fine | the span ends at 2500 m, before it "
             "starts at 3000 m\n"},
        Case{"tabs",
             std::string(
                 "[generale]\r\nlunghezza percorso,\t10000\r\n[curve]\r\ncurvad4,\t2000,\t500\r\n"),
             kTreno,
             "L:2:20-26 [number-format] route length value 1, length | `\\t10000` is not a "
             "number: the reader takes 0\n"
             "L:4:9-14 [number-format] curve value 1, start | `\\t2000` is not a number: the "
             "reader takes 0\n"
             "L:4:15-19 [number-format] curve value 2, length | `\\t500` is not a number: the "
             "reader takes 0\n"},
        Case{"tab_after_number",
             std::string("[generale]\r\nlunghezza percorso,  10000\t\r\n[curve]\r\n"), kTreno,
             "L:2:22-28 [tab] route length value 1, length | a tab follows 10000: the reader "
             "takes 10000 all the same; write a blank\n"},
        Case{"control_byte", kLinea, in_train("sabbia,  0\x0c", 3),
             "T:3:10-12 [control-byte] sand value 1, value | a control byte follows 0: the reader "
             "takes 0 all the same\n"},
        Case{"not_windows_1252", kLinea,
             in_train("stazione,  3000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  "
                      "41,  0,  CITT\x81",
                      5),
             "T:5:83-88 [not-windows-1252] station value 17, name | the name holds a byte that "
             "Windows-1252 lacks: the simulator cannot show it\n"},
        Case{"utf8", kLinea,
             in_train("stazione,  3000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  "
                      "41,  0,  CITT\xc3\x80",
                      5),
             "T:5:83-89 [utf8] station value 17, name | the name `CITT\xc3\x80` is written in "
             "UTF-8: the file would hold `CITT\xc3\x83\xe2\x82\xac`; save the text as "
             "Windows-1252\n"},
        Case{"empty_line_text", std::string(""), kTreno,
             "L:0:0-0 [empty-text]  | the text is empty\n"},
        Case{"blank_train_text", kLinea, std::string("\r\n  \r\n"),
             "T:0:0-0 [empty-text]  | the text is empty\n"},
        Case{"binary_train_text", kLinea, std::string("\x01\x02\0\x03", 4),
             "T:1:3-4 [binary-text]  | the text holds NUL bytes: it is a binary file, not a source "
             "text\n"},
        Case{"no_generale", kLinea, std::string("velocita, 0, 100\r\n"),
             "T:0:0-0 [missing-record]  | the train text has no `[generale]` field before its end: "
             "the reader takes none of its records\n"},
        Case{"no_station", kLinea, std::string("[generale]\r\nvelocita, 0, 100\r\n"),
             "T:0:0-0 [no-station]  | the train text holds no station\n"},
        Case{"no_route_length", std::string("[generale]\r\n[curve]\r\n"), kTreno,
             "L:0:0-0 [missing-record]  | the line text has no route length record (`lunghezza "
             "percorso`)\n"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// `kLinea` holds no station, so reading it again as the train text would add diagnostics of its
// own; the single one expected shows that the second reading is left out.
TEST(StrictReading, SameFileIsReadOnce) {
  EXPECT_EQ(describe(strict_reading(kLinea, kLinea, true)),
            "T:0:0-0 [same-file]  | the line text is given as the train text too\n");
}

// An empty description alone would not show that the records were recognised, so the summary is
// pinned too. A change to the built-in texts must bring these four numbers along.
TEST(StrictReading, BuiltInTextsGiveNoWarning) {
  const StrictReport r =
      strict_reading(text_in_bytes(linea_text()), text_in_bytes(treno_text()), false);
  EXPECT_EQ(describe(r), "");
  // `describe` leaves out what was only counted, so this is asked separately.
  EXPECT_EQ(r.not_listed, 0u);
  EXPECT_EQ(r.summary.route_length, 310000);
  EXPECT_EQ(r.summary.stations, 65);
  EXPECT_EQ(r.summary.signals, 141);
  EXPECT_EQ(r.summary.slowdowns, 2);
}

// Damaged texts (bytes changed, dropped or doubled anywhere) are read to their end; a text of
// many faults lists a bounded number and counts the rest, errors among them.
TEST(StrictReading, DamagedTextsAreReadToTheirEnd) {
  const std::string line = text_in_bytes(linea_text());
  const std::string train = text_in_bytes(treno_text());
  // A fixed seed gives the same edits on every run, so a failing round can be repeated.
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a sequence repeat soon, the lowest 8 after at most 256 draws, and the
    // remainders taken below would lean on them. Dropping them leaves values from 0 to 16777215.
    return seed >> 8;
  };
  for (int round = 0; round < 200; ++round) {
    // Fresh copies, so damage does not build up from round to round; each text takes 10 of the 20
    // edits.
    std::string l = line;
    std::string t = train;
    for (int edit = 0; edit < 20; ++edit) {
      std::string& text = edit % 2 == 0 ? l : t;
      // The remainder needs a text that is not empty. Erasing takes at most 10 * 40 = 400 bytes
      // from a text in one round, so the built-in texts must be longer than that.
      const size_t at = next() % text.size();
      switch (next() % 3) {
        case 0:
          // Any byte value can come up, NUL included, and a NUL makes the text count as binary.
          text[at] = static_cast<char>(next() % 256);
          break;
        case 1:
          // Drops 1 to 40 bytes, which may take a line end along and join two records; near the
          // end of the text `erase` stops there.
          text.erase(at, 1 + next() % 40);
          break;
        default:
          // `substr` makes a copy first, so the text can be inserted into itself. The length runs
          // from 0, which changes nothing, to 79, enough to repeat a whole short record.
          text.insert(at, text.substr(at, next() % 80));
      }
    }
    const StrictReport r = strict_reading(l, t, false);
    // The limit holds for each text apart, hence twice 100. What is told about damaged text is not
    // pinned, only that the reading returns within this bound.
    EXPECT_LE(r.warnings.size(), 2 * kWarningsListedPerText);
  }
  // The `[curve]` header closes the general part, so the gradients below are read as records and
  // not told as misplaced.
  std::string many = "[generale]\r\nlunghezza percorso,  10000\r\n[curve]\r\n";
  // `x` and `y` both read as 0, so every line gives two number faults, and each after the first
  // also stands at 0 m like the one before it: 2 * 20000 + 19999 = 59999.
  for (int i = 0; i < 20000; ++i) many += "pendenza,  x,  y\r\n";
  const StrictReport r = strict_reading(many, kTreno, false);
  EXPECT_EQ(r.warnings.size(), kWarningsListedPerText);
  // Two numbers misread and the position out of order, on every line but the first.
  EXPECT_EQ(r.count(Severity::error), 59999u);
  // The total is 100 listed and 59899 counted: the listing keeps 400 and counts 59599, then the
  // cut to 100 counts 300 more. It equals the number of errors, so no warning is among them.
  EXPECT_EQ(r.warning_count(), 59999u);
}

}  // namespace
}  // namespace compila
