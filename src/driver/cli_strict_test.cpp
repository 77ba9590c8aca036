// The strict reading on the command line, one small text per kind of mistake and per record
// kind where it reads differently, each pinned with its severity, place, field and message.
// An error stops check and compile (exit 1, nothing written) and --lenient writes exactly the
// files of the compilation alone; a warning lets them through and --strict refuses it; legal
// texts that merely look unusual give nothing at all.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/file_names.h"
#include "compiler/memory_source_texts.h"
#include "platform/native_file_system.h"
#include "testing/cli_test_support.h"
#include "testing/compile_and_write.h"
#include "testing/small_texts.h"

namespace compila {
namespace {

using test::Folder;
using test::read_file;
using test::run_program;
using test::write_file;

using test::kLinea;
using test::kStazione;

// The train of the small scenario (one station, ALFA at 1000 m) with `extra` after it.
std::string treno(const std::string& extra) {
  return std::string("[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\n") +
         kStazione + extra + "[fine]\r\n";
}

// The line of the small scenario (10000 m, one curve at 2000 m, of radius 1000 m unless
// `curve` names another class) with `extra` in its route part.
std::string linea(const std::string& extra, const std::string& curve = "curvad4") {
  return "[generale]\r\nlunghezza percorso,    10000\r\n[curve]\r\n" + curve +
         ",   2000,   500\r\n" + extra + "[fine]\r\n";
}

// A station after ALFA (13:41 at 1000 m), at 13:50: time enough to drive there, so that no
// railway warning comes with the diagnostics of the reading.
std::string stazione(const std::string& position, const std::string& name) {
  // The record holds 17 values with the name last, and its blanks matter because columns are
  // pinned. `stazione,  ` takes 11 bytes, so the position starts at column 12. With a position of
  // four digits the 67 bytes between it and the name put the name at column 83. In `MIRANZO,
  // BIVIO` the comma then falls at column 90 and `BIVIO` at column 92. A position of three or five
  // digits shifts the name, so those cases pin only column 12.
  return "stazione,  " + position +
         ",  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  50,  0,  " + name + "\r\n";
}

// One row of the tables below. Each row of `kErrors` alters one of the two texts and leaves the
// other as the plain scenario, so that the pinned diagnostics come from a single mistake. Columns
// in the messages count bytes, while the echoed line shows a tab as the four characters `\x09`.
// The mark under `\t3000` is therefore 8 wide, although the value holds 5 bytes.
struct Case {
  // Shown by SCOPED_TRACE when a check fails. The rows of a table run through the same test lines,
  // so this name is what tells which row it was.
  const char* name;
  // Both texts are complete files, line ends included, and are written as they stand. Rows that
  // leave the helpers out, such as the one with LF line ends, have to count their own line numbers
  // for `message`.
  std::string line;
  std::string train;
  // The first lines on standard error, {L} and {T} for the two paths; "" for a quiet text.
  const char* message;
  // The compilation records a status too, so that no run writes the files.
  bool status = false;
};

// Mistakes that change what the author wrote. None of them records a status, so that
// --lenient shows the files of the compilation alone.
const Case kErrors[] = {
    {"unknown_keyword_train", kLinea, treno("stazone,  3000\r\n"),
     "{T}:5:1: error: keyword: `stazone` matches no record: the reader skips it and the values "
     "after it; did you mean `stazione`? [unknown-keyword]\n"
     "stazone,  3000\n"
     "^~~~~~~\n"},
    {"unknown_keyword_line", linea("cruvas4,  5000,  100\r\n"), treno(""),
     "{L}:5:1: error: keyword: `cruvas4` matches no record: the reader skips it and the values "
     "after it; did you mean `curvas4`? [unknown-keyword]\n"},
    {"other_text", linea("velocita, 0, 100\r\n"), treno(""),
     "{L}:5:1: error: keyword: `velocita` is a record of the train text; the line text reader "
     "skips it [other-text]\n"
     "velocita, 0, 100\n"
     "^~~~~~~~\n"},
    {"misplaced_record",
     "[generale]\r\nlunghezza percorso,    10000\r\npendenza, 3000, 6\r\n[curve]\r\n", treno(""),
     "{L}:3:1: error: keyword: `pendenza` is a route record and stands in the general part, "
     "before the header that closes it; the reader skips it here [misplaced-record]\n"},
    {"repeated_general_value", kLinea, treno("numero vetture, 4\r\nnumero vetture, 5\r\n"),
     "{T}:6:1: error: keyword: number of cars given again (first on line 5); the later value "
     "replaces the earlier [repeated-record]\n"},
    {"repeated_route_length",
     "[generale]\r\nlunghezza percorso,    10000\r\nlunghezza percorso,    12000\r\n[curve]\r\n",
     treno(""),
     "{L}:3:1: error: keyword: route length given again (first on line 2); the later value "
     "replaces the earlier [repeated-record]\n"},
    {"clock_short_swallows_adhesion", kLinea,
     treno("orologio,    7:15:00\r\naderenza, 500, 40\r\n"),
     "{T}:5:1: error: keyword: a clock record has 3 values; this line holds 1: the reader takes "
     "`aderenza` (line 6) as its minutes; the adhesion record on line 6 is lost [value-count]\n"
     "orologio,    7:15:00\n"
     "^~~~~~~~\n"
     "{T}:6:1: note: this adhesion record is read as values of the clock on line 5\n"
     "aderenza, 500, 40\n"
     "^~~~~~~~\n"
     "{T}:5:14: error: clock value 1, hours: `7:15:00` is not a whole number: the reader takes 7 "
     "[number-format]\n"
     "orologio,    7:15:00\n"
     "             ^~~~~~~\n"},
    {"curve_short_swallows_curve", linea("curvas4,  5000\r\ncurvad2,  6000,  300\r\n"), treno(""),
     "{L}:5:1: error: keyword: a curve record has 2 values; this line holds 1: the reader takes "
     "`curvad2` (line 6) as its length; the curve record on line 6 is lost [value-count]\n"
     "curvas4,  5000\n"
     "^~~~~~~\n"
     "{L}:6:1: note: this curve record is read as values of the curve on line 5\n"
     "curvad2,  6000,  300\n"
     "^~~~~~~\n"},
    {"slowdown_short_swallows_two", kLinea,
     treno("rallentamento,   5000,    50\r\nsegnale,  6000,  2,  4,  0,  0,  0,  2,  1,  0,  0,  "
           "0\r\nsabbia, 3\r\nrallentamento,   7000,    50,  300, 0,  1,  50\r\n"),
     "{T}:5:1: error: keyword: a slowdown record has 6 values; this line holds 2: the reader "
     "takes `segnale` (line 6) as its l; the signal record on line 6 is lost [value-count]\n"},
    {"station_short_swallows_four", kLinea,
     treno("stazione,  3000,  2,  800\r\nsabbia, 3\r\nnumero vetture, 4\r\norologio, 13, 40, "
           "0\r\n" +
           stazione("4000", "BETA")),
     "{T}:5:1: error: keyword: a station record has 17 values; this line holds 3: the reader "
     "takes `sabbia` (line 6) as its value 4; 4 records are lost, from line 6 to line 9 "
     "[value-count]\n"},
    {"curve_short_takes_a_header", linea("curvas4,  5000\r\n[pendenze]\r\npendenza,  6000,  3\r\n"),
     treno(""),
     "{L}:5:1: error: keyword: a curve record has 2 values; this line holds 1: the reader takes "
     "`[pendenze]` (line 6) as its length [value-count]\n"},
    {"trailing_comma_before_the_rest", kLinea,
     treno("stazione,  3000,  2,  800,  0,  0,  0,  0,  0,  0,\r\n   0,  0,  0,  0,  13,  41,  0,  "
           "BETA\r\n"),
     "{T}:5:1: error: keyword: a station record has 17 values; this line holds 10: the reader "
     "takes `0` (line 6) as its value 11, and every later field shifts [value-count]\n"},
    {"station_short_takes_an_empty_line", kLinea,
     treno("stazione,  3000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0\r\n"
           "\r\nsabbia, 3\r\n"),
     "{T}:5:1: error: keyword: a station record has 17 values; this line holds 16: the reader "
     "takes an empty field (line 6) as its name [value-count]\n"},
    {"extra_value", kLinea, treno("velocita,  500,  100,  7\r\n"),
     "{T}:5:24: error: extra value: a speed limit record has 2 values; this line holds 3: the "
     "reader takes `7` as the next keyword [value-count]\n"
     "velocita,  500,  100,  7\n"
     "                       ^\n"},
    {"comma_in_name", kLinea, treno(stazione("3000", "MIRANZO, BIVIO")),
     "{T}:5:92: error: station value 17, name: a station name cannot hold a comma: the reader "
     "takes `MIRANZO` as the name and `BIVIO` as the next keyword [value-count]\n"},
    {"number_with_letters_line", linea("pendenza,  3000m,  6\r\n"), treno(""),
     "{L}:5:12: error: gradient value 1, position: `3000m` is not a whole number: the reader "
     "takes 3000 [number-format]\n"},
    {"decimal_train", kLinea, treno("velocita,  500,  5.7\r\n"),
     "{T}:5:18: error: speed limit value 2, speed: `5.7` is not a whole number: the reader "
     "takes 5 [number-format]\n"
     "velocita,  500,  5.7\n"
     "                 ^~~\n"},
    {"letter_case_general",
     "[generale]\r\nlunghezza percorso,    10000\r\nProgressiva Chilometrica Uno,  0,  91000,  "
     "0\r\n[curve]\r\n",
     treno(""),
     "{L}:3:1: error: keyword: `Progressiva Chilometrica Uno` is not read as kilometre "
     "reference 1: letter case matters in the general part, and the record is lost; did you "
     "mean `progressiva chilometrica uno`? [letter-case]\n"},
    {"tab_before_number", linea("pendenza,\t3000,  6\r\n"), treno(""),
     "{L}:5:10: error: gradient value 1, position: `\\t3000` is not a number: the reader takes "
     "0 [number-format]\n"
     "pendenza,\\x093000,  6\n"
     "         ^~~~~~~~\n"},
    {"tab_in_name", kLinea, treno(stazione("3000", "BORGO\tALTO")),
     "{T}:5:83: error: station value 17, name: the name holds a tab, which the file keeps as it "
     "is: write a blank [tab]\n"},
    {"control_byte_in_caption", linea("cartello_indicatore,  3000,  (PONTE\x01)\r\n"), treno(""),
     "{L}:5:30: error: sign caption value 2, caption: the name holds a control byte, which the "
     "file keeps as it is [control-byte]\n"},
    {"utf8_name", kLinea, treno(stazione("3000", "CITT\xc3\x80")),
     "{T}:5:83: error: station value 17, name: the name `CITT\xc3\x80` is written in UTF-8: the "
     "file would hold `CITT\xc3\x83\xe2\x82\xac`; save the text as Windows-1252 [utf8]\n"},
    {"not_windows_1252_name", kLinea, treno(stazione("3000", "CITT\x81")),
     "{T}:5:83: error: station value 17, name: the name holds a byte that Windows-1252 lacks: the "
     "simulator cannot show it [not-windows-1252]\n"},
    {"gradient_out_of_order", linea("pendenza,  4000,  6\r\npendenza,  3000,  0\r\n"), treno(""),
     "{L}:6:12: error: gradient value 1, position: this gradient at 3000 m does not come after "
     "the one on line 5 at 4000 m; gradient records must stand in ascending position order: the "
     "reader applies it from 4050 m on [order]\n"},
    {"curve_out_of_order", linea("curvas2,  1000,  100\r\n"), treno(""),
     "{L}:5:11: error: curve value 1, start: this curve at 1000 m does not come after the one on "
     "line 4 at 2000 m; curve records must stand in ascending position order: the reader drops "
     "it [order]\n"},
    {"curves_overlap", linea("curvas2,  2400,  300\r\n"), treno(""),
     "{L}:5:11: error: curve value 1, start: this curve starts at 2400 m, inside the curve on "
     "line 4 (2000 m to 2500 m); only its part after 2500 m is turned [order]\n"},
    {"montagna_backwards", linea("montagna,  3000,  2500,  11\r\n"), treno(""),
     "{L}:5:19: error: montagna span value 2, fine: the span ends at 2500 m, before it starts at "
     "3000 m [order]\n"},
    {"speed_out_of_order", kLinea, treno("velocita,  5000,  80\r\nvelocita,  4000,  60\r\n"),
     "{T}:6:12: error: speed limit value 1, position: this speed limit at 4000 m does not come "
     "after the one on line 5 at 5000 m; speed limit records must stand in ascending position "
     "order: the reader applies it from 5050 m on [order]\n"},
    {"station_out_of_order", kLinea, treno(stazione("500", "BETA")),
     "{T}:5:12: error: station value 1, position: this station at 500 m does not come after the "
     "one on line 4 at 1000 m; station records must stand in ascending position order [order]\n",
     true},
    {"station_beyond_end", kLinea, treno(stazione("12000", "OMEGA")),
     "{T}:5:12: error: station value 1, position: this station at 12000 m lies beyond the route's "
     "end at 10000 m, in the margin that the simulator does not drive [beyond-route-end]\n"},
    {"signal_beyond_end", kLinea,
     treno("segnale,  10050,  2,  4,  0,  0,  0,  2,  1,  0,  0,  0\r\n"),
     "{T}:5:11: error: signal value 1, posizione: this signal at 10050 m lies beyond the route's "
     "end at 10000 m, in the margin that the simulator does not drive [beyond-route-end]\n"},
    {"gradient_before_start", linea("pendenza,  -500,  6\r\n"), treno(""),
     "{L}:5:12: error: gradient value 1, position: this gradient at -500 m lies before the "
     "route's start at 0 m [beyond-route-end]\n"},
    {"curve_beyond_end", linea("curvas2,  12000,  300\r\n"), treno(""),
     "{L}:5:11: error: curve value 1, start: this curve at 12000 m lies beyond the route's end at "
     "10000 m, in the margin that the simulator does not drive [beyond-route-end]\n"},
    {"curve_runs_past_end", linea("curvas2,  9800,  400\r\n"), treno(""),
     "{L}:5:18: error: curve value 2, length: this curve runs from 9800 m to 10200 m, beyond the "
     "route's end at 10000 m [beyond-route-end]\n"},
    {"montagna_ends_past_end", linea("montagna,  9000,  11000,  11\r\n"), treno(""),
     "{L}:5:19: error: montagna span value 2, fine: the fine of this montagna span, 11000 m, lies "
     "beyond the route's end at 10000 m, in the margin that the simulator does not drive "
     "[beyond-route-end]\n"},
    {"slowdown_of_length_0", kLinea, treno("rallentamento,   5000,    50,  0, 0,  1,  50\r\n"),
     "{T}:5:32: error: slowdown value 3, l: this slowdown has length 0: its end falls in its "
     "start cell, which the start takes, so it would have no end [slowdown-length]\n"},
    {"slowdown_of_20_m", kLinea, treno("rallentamento,   5000,    50,  20, 0,  1,  50\r\n"),
     "{T}:5:32: error: slowdown value 3, l: this slowdown of 20 m ends at 5020 m, in its start "
     "cell 101, which the start takes: it would have no end; give it at least 50 m "
     "[slowdown-length]\n"},
    {"slowdown_backwards", kLinea, treno("rallentamento,   5000,    50,  -400, 0,  1,  50\r\n"),
     "{T}:5:32: error: slowdown value 3, l: this slowdown ends at 4600 m, before it starts at "
     "5000 m: it would have no end [slowdown-length]\n"},
    {"adhesion_above_255", kLinea, treno("aderenza,  500,  300\r\n"),
     "{T}:5:18: error: adhesion value 2, adhesion: 300 does not fit the file (from 0 to 255): it "
     "is stored as 44 [narrowed-value]\n"},
};

// Legal, but likely not what the author meant: told, and the files are written.
const Case kWarnings[] = {
    // The limits change at the station ALFA, where the train sheet can name them, and the
    // curve allows them: no railway warning besides.
    {"speed_rounded", kLinea, treno("velocita, 1000,  127\r\n"),
     "{T}:5:18: warning: speed limit value 2, speed: 127 km/h is stored in steps of 5 km/h, as "
     "125 km/h [rounded-value]\n"
     "velocita, 1000,  127\n"
     "                 ^~~\n"},
    {"speed_above_300", linea("", "curvad1"), treno("velocita, 1000,  400\r\n"),
     "{T}:5:18: warning: speed limit value 2, speed: 400 km/h is above 300 km/h, faster than any "
     "line allows [unusual-value]\n"},
    {"steep_gradient", linea("pendenza,  3000,  -70\r\n"), treno(""),
     "{L}:5:19: warning: gradient value 2, gradient: a gradient of -70 per mille is steeper than "
     "60 per mille, more than a railway line climbs [unusual-value]\n"},
    {"empty_value", kLinea, treno("sabbia,  \r\n"),
     "{T}:5:10: warning: sand value 1, value: the value is empty: the reader takes 0 "
     "[empty-value]\n"},
    {"empty_station_name", kLinea, treno(stazione("3000", "")),
     "{T}:5:83: warning: station value 17, name: the station has no name [station-name]\n"},
    {"repeated_station_name", kLinea, treno(stazione("3000", "ALFA")),
     "{T}:5:83: warning: station value 17, name: the station on line 4 has the same name `ALFA`: "
     "the driver's sheet cannot tell them apart [station-name]\n"},
    {"tab_after_number", "[generale]\r\nlunghezza percorso,  10000\t\r\n[curve]\r\n", treno(""),
     "{L}:2:22: warning: route length value 1, length: a tab follows 10000: the reader "
     "takes 10000 all the same; write a blank [tab]\n"
     "lunghezza percorso,  10000\\x09\n"
     "                     ^~~~~~~~~\n"},
    {"unknown_word_alone_on_its_line", linea("pendenze in salita\r\npendenza,  3000,  6\r\n"),
     treno(""),
     "{L}:5:1: warning: keyword: `pendenze in salita` matches no record: the reader skips it "
     "[unknown-keyword]\n"},
    {"no_station", kLinea, "[generale]\r\nvelocita,    0,   100\r\n",
     "{T}: warning: the train text holds no station [no-station]\n"},
};

// Legal texts that look unusual: nothing to tell.
const Case kQuiet[] = {
    {"capital_route_keyword", linea("Pendenza,  3000,  6\r\n"), treno(""), ""},
    {"capital_route_length",
     "[generale]\r\nLUNGHEZZA PERCORSO,    10000\r\n[curve]\r\ncurvad4,   2000,   500\r\n",
     treno(""), ""},
    {"records_that_go_on_on_the_next_line",
     linea("curvas4,  5000\r\n  300\r\npendenza\r\n  6000,  3\r\n"),
     treno("stazione,  3000,  2,  800,  0,  0,  0,  0,  0,  0\r\n   0,  0,  0,  0,  13,  50,  0,  "
           "BETA\r\norologio,  13\r\n   40   30\r\n"),
     ""},
    {"blank_separated_clock", kLinea, treno("orologio,    13              40            30 \r\n"),
     ""},
    {"hyphen_in_name", kLinea, treno(stazione("3000", "SAN-VITO")), ""},
    {"preamble_with_tabs_utf8_and_keywords", kLinea,
     "Un treno\tper CITT\xc3\x80, con rallentamento, stazione\r\n" + treno(""), ""},
    {"comment_lines", linea("-- pendenze\tdel tratto --\r\npendenza,  3000,  6\r\n"), treno(""),
     ""},
    {"comment_with_commas", linea("- nota, stazione in salita, 12\r\npendenza,  3000,  6\r\n"),
     treno("-- rallentamenti, dal 3 maggio --\r\n"), ""},
    {"board_with_empty_values",
     linea("indicatori_vmax,  900,  140,  160,  160,  0,  ,  ,  ,  0\r\n"), treno(""), ""},
    // The limit changes at the station ALFA, and a curve of radius 5000 m allows 300 km/h.
    {"limits_at_their_bounds",
     linea("pendenza,  3000,  60\r\npendenza,  4000,  -60\r\n", "curvad2"),
     treno("velocita, 1000,  300\r\n"), ""},
    {"station_at_route_end", kLinea, treno(stazione("10000", "OMEGA")), ""},
    {"slowdown_of_50_m", kLinea, treno("rallentamento,   5000,    50,  50, 0,  1,  50\r\n"), ""},
    {"lf_line_ends_and_no_last_line_end",
     "[generale]\nlunghezza percorso,    10000\n[curve]\ncurvad4,   2000,   500", treno(""), ""},
    {"records_in_any_section", linea("[stazioni]\r\npendenza,  3000,  6\r\n[zzz]\r\n"), treno(""),
     ""},
    {"references_in_any_order",
     "[generale]\r\nlunghezza percorso,    10000\r\nprogressiva chilometrica due,  5000,  0,  "
     "0\r\nprogressiva chilometrica uno,  0,  91000,  0\r\n[curve]\r\n",
     treno(""), ""},
};

// Puts the real paths in place of the marks, since the folder of a case is known only when it
// runs. `text` is taken by value because it is edited in place and returned.
std::string with_paths(std::string text, const std::string& line, const std::string& train) {
  // Only the first element names its type, and the list takes its element type from it. The
  // std::string around `{L}` is needed: with a bare literal the pair would hold a `const char*`,
  // and `mark.size()` below would not compile. The braced second element then converts to the same
  // pair type.
  for (const auto& [mark, path] : {std::pair{std::string("{L}"), line}, {"{T}", train}}) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      text.replace(at, mark.size(), path);
      // The search goes on after the inserted path and not at its start. With a path of 14 bytes,
      // a mark at 0 makes the next search start at 14. Were it to start at 0 again, a path that
      // held the same mark would be replaced within itself without end.
      at += path.size();
    }
  }
  return text;
}

// The list is compared as a whole with what `Folder::files()` gives, so the order counts as well
// as the names. It is byte order: `.dat` before `.sim`, and the capital `T` before the small `l`.
// A file too many fails the comparison just as a missing one does.
constexpr const char* kWritten[] = {"X_T.dat", "X_T.sim", "X_linea.dat"};

// The files the compilation alone writes from the two texts.
void expect_files_of_the_compilation(const Folder& out, const Case& c) {
  // The reference goes to a folder of its own, so that the two sets can be compared name by name
  // without one overwriting the other. It comes from a direct call of the compilation on the texts
  // in memory, without the command line program, which is what lets it serve as a measure for that
  // program's files.
  Folder ref;
  RouteTables t;
  // These names have to agree with the text files `X_linea.txt` and `X_T-.txt` that `Texts`
  // writes, because the program is given no other names in these runs. If one side changes, the
  // other and `kWritten` must change with it.
  t.nome_linea = "X";
  t.nome_treno = "T";
  MemorySourceTexts sources(c.line, c.train);
  test::compile_and_write(t, 1, sources, native_file_system(), FileNames{ref.path(), "X", "T"});
  // The names are settled before the contents are read. A failed ASSERT leaves only this function,
  // which is why it returns void, and the calling test goes on with its next case.
  ASSERT_EQ(out.files(), (std::vector<std::string>{std::begin(kWritten), std::end(kWritten)}));
  for (const char* name : kWritten)
    EXPECT_EQ(read_file(out.file(name)), read_file(ref.file(name))) << name;
}

// The two input files of one case, written on construction so that they exist before the first
// run. One object serves all the runs of its case, so that these differ only in their options.
struct Texts {
  // This has to stay the first member. Members are initialised in the order of their declaration,
  // and the initialisers of `line` and `train` below call `in.file()`.
  Folder in;
  std::string line = in.file("X_linea.txt");
  std::string train = in.file("X_T-.txt");
  explicit Texts(const Case& c) {
    write_file(line, c.line);
    write_file(train, c.train);
  }
  // Gives the expected text with this object's own paths in it, so it must be called with the same
  // case that the object was built from.
  std::string message(const Case& c) const { return with_paths(c.message, line, train); }
};

// Three runs per case on the same texts: `check`, a plain `compile`, then `compile --lenient`. The
// EXPECT checks do not stop the loop, so one run of the test reports every failing case.
TEST(StrictCommandLine, EachErrorStopsCheckAndCompileAndLenientWritesTheCompilation) {
  for (const Case& c : kErrors) {
    SCOPED_TRACE(c.name);
    const Texts texts(c);
    const test::Outcome check = run_program({"check", texts.line, texts.train});
    EXPECT_EQ(check.code, 1);
    // Only the beginning of standard error is pinned, so that a case can show the diagnostics that
    // matter and leave out what follows them. If the program writes less than the expected text,
    // `substr` gives the shorter string and the comparison fails. An empty message would match
    // anything here, so the rows that use one belong in `kQuiet`, whose test compares the whole
    // output.
    EXPECT_EQ(check.err.substr(0, texts.message(c).size()), texts.message(c));
    // The summary that starts with `ok: ` on standard output belongs to a successful check, so
    // after an error nothing may stand there.
    EXPECT_EQ(check.out, "");

    // The plain and the lenient compilation share this folder. The plain one has to run first and
    // be found to have written nothing: only then do the files seen after the lenient run surely
    // come from that run.
    Folder out;
    const test::Outcome compile =
        run_program({"compile", texts.line, texts.train, "-o", out.path()});
    EXPECT_EQ(compile.code, 1);
    EXPECT_TRUE(out.files().empty());
    EXPECT_EQ(compile.out, "");

    // --lenient: the same diagnostics told as warnings, and the files of the compilation.
    const test::Outcome lenient =
        run_program({"compile", texts.line, texts.train, "-o", out.path(), "--lenient"});
    EXPECT_NE(lenient.err.find(": warning: "), std::string::npos) << lenient.err;
    // `--lenient` softens the findings of the strict reading but not a status recorded by the
    // compilation. Such a case still ends with exit 1 and without files, and an error may remain
    // among its diagnostics, so the checks below do not apply to it. `station_out_of_order` is the
    // row of this kind.
    if (c.status) {
      EXPECT_EQ(lenient.code, 1);
      EXPECT_TRUE(out.files().empty());
      continue;
    }
    EXPECT_EQ(lenient.code, 0) << lenient.err;
    // The check above asks for at least one warning; this one makes sure that no finding kept its
    // old severity. Together they show that the lenient run still reports, only more mildly.
    EXPECT_EQ(lenient.err.find(": error: "), std::string::npos) << lenient.err;
    expect_files_of_the_compilation(out, c);
  }
}

// The counterpart of the test for errors: here the plain run succeeds and the option makes it
// fail. A row belongs in `kWarnings` only if the compilation itself accepts its texts without a
// status, since the plain run has to end with 0 and write all the files.
TEST(StrictCommandLine, EachWarningLetsTheFilesThroughAndStrictRefusesIt) {
  for (const Case& c : kWarnings) {
    SCOPED_TRACE(c.name);
    const Texts texts(c);
    const test::Outcome check = run_program({"check", texts.line, texts.train});
    EXPECT_EQ(check.code, 0) << check.err;
    // The beginning is compared, as for the errors, although the exit code is 0: warnings go to
    // standard error, and the `ok: ` summary goes to standard output beside them.
    EXPECT_EQ(check.err.substr(0, texts.message(c).size()), texts.message(c));
    EXPECT_TRUE(check.out.starts_with("ok: ")) << check.out;

    // The strict run comes first because both runs write to this folder. After the plain run the
    // folder is full, and the check that strict wrote nothing could no longer hold.
    Folder out;
    const test::Outcome strict =
        run_program({"compile", texts.line, texts.train, "-o", out.path(), "--strict"});
    EXPECT_EQ(strict.code, 1);
    EXPECT_TRUE(out.files().empty());
    EXPECT_NE(strict.err.find(": error: "), std::string::npos) << strict.err;
    // Strict raises each warning and does not merely add an error to the list, so no line may
    // still call itself a warning.
    EXPECT_EQ(strict.err.find(": warning: "), std::string::npos) << strict.err;

    const test::Outcome compile =
        run_program({"compile", texts.line, texts.train, "-o", out.path()});
    EXPECT_EQ(compile.code, 0) << compile.err;
    expect_files_of_the_compilation(out, c);
  }
}

// Several quiet rows are the near side of a limit whose far side stands in the other tables. A
// slowdown of 50 m from 5000 m ends at 5050 m, in the cell after its start, while one of 20 m ends
// at 5020 m, still in cell 101. A station at 10000 m, the very end of the route, is quiet, and one
// at 12000 m is not. A gradient of 60 per mille and a limit of 300 km/h pass, while -70 and 400
// are told.
TEST(StrictCommandLine, LegalButUnusualTextsStayQuiet) {
  for (const Case& c : kQuiet) {
    SCOPED_TRACE(c.name);
    const Texts texts(c);
    // With `--strict` a mere warning would end the run with 1 as well, so this one run rules out
    // both severities.
    const test::Outcome check = run_program({"check", texts.line, texts.train, "--strict"});
    EXPECT_EQ(check.code, 0) << check.err;
    EXPECT_EQ(check.err, "");
    EXPECT_TRUE(check.out.ends_with("; 0 warnings\n")) << check.out;
  }
}

TEST(StrictCommandLine, JsonGivesEveryDiagnosticItsSeverityPlaceAndFix) {
  Folder in;
  const std::string line = in.file("X_linea.txt");
  const std::string train = in.file("X_T-.txt");
  // A misspelt keyword (an error with its fix), a speed rounded into its byte (a warning) and
  // a station off the 50 m grid (status 8).
  write_file(line, kLinea);
  write_file(train, treno("stazone, 0, 1\r\nvelocita,  500,  127\r\n" + stazione("3025", "BETA")));
  for (const char* mode : {"", "--strict", "--lenient"}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> args{"check", line, train, "--json"};
    // The plain mode adds no argument at all. Pushing the empty string would hand the program an
    // extra, empty argument.
    if (*mode != '\0') args.push_back(mode);
    const test::Outcome e = run_program(args);
    // The exit code is 1 in each mode, `--lenient` included, because the status of the station at
    // 3025 m stays an error there.
    EXPECT_EQ(e.code, 1);
    // The whole of standard output has to be one JSON document: `parse` throws on other text
    // before or after it, and the test then fails.
    const nlohmann::json j = nlohmann::json::parse(e.out);
    // An ASSERT, because `j` is const and indexing a const JSON array past its end is undefined.
    // The three elements taken below must be known to exist first.
    ASSERT_EQ(j["diagnostics"].size(), 3u) << e.out;
    // The reading's diagnostics counted by the severity they are told with.
    EXPECT_EQ(j["errors"], std::string(mode) == "--lenient" ? 0 : std::string(mode) == "" ? 1 : 2);
    // Errors and warnings add up to 2 in each mode, not to the 3 diagnostics listed, since the
    // status of the station is left out of both counts. The pairs are 1 and 1 in the plain mode, 2
    // and 0 under `--strict`, 0 and 2 under `--lenient`.
    EXPECT_EQ(j["warnings"], std::string(mode) == "--lenient" ? 2
                             : std::string(mode) == ""        ? 1
                                                              : 0);
    const nlohmann::json& k = j["diagnostics"][0];
    EXPECT_EQ(k["severity"], std::string(mode) == "--lenient" ? "warning" : "error");
    EXPECT_EQ(k["code"], "unknown-keyword");
    // A finding of the strict reading carries null here. Only the third diagnostic, which comes
    // from the compilation, has a number.
    EXPECT_TRUE(k["status"].is_null());
    EXPECT_EQ(k["file"], train);
    EXPECT_EQ(k["line"], 5);
    EXPECT_EQ(k["column"], 1);
    // The end is exclusive: `stazone` fills columns 1 to 7, so the end is 8 and 8 - 1 = 7 bytes
    // are replaced. The fix may differ in length from what it replaces, as here with 8 letters for
    // 7.
    EXPECT_EQ(k["end_column"], 8);
    EXPECT_EQ(k["field"], "keyword");
    // The fix replaces the bytes from column to end_column.
    EXPECT_EQ(k["fix"], "stazione");
    const nlohmann::json& w = j["diagnostics"][1];
    EXPECT_EQ(w["severity"], std::string(mode) == "--strict" ? "error" : "warning");
    EXPECT_EQ(w["code"], "rounded-value");
    EXPECT_EQ(w["line"], 6);
    // The key is there with null, since a rounded speed comes with no replacement text.
    EXPECT_TRUE(w["fix"].is_null());
    const nlohmann::json& s = j["diagnostics"][2];
    // The same severity is expected in each of the three modes, unlike for the two diagnostics
    // before it.
    EXPECT_EQ(s["severity"], "error");
    EXPECT_EQ(s["status"], 8);
    EXPECT_EQ(s["line"], 7);
    // The summary is filled even though the check fails. The two stations are ALFA and BETA; the
    // misspelt `stazone` record is skipped and does not count as a third.
    EXPECT_EQ(j["summary"]["stations"], 2);
    EXPECT_EQ(j["summary"]["route_length"], 10000);
  }
}

// A value outside its range is one fault, told once, saying what the compilation does with it:
// a gradient the compilation refuses is its error alone (a status); an adhesion it narrows is
// the strict reading's error alone, told the same way under --lenient but for its severity.
TEST(StrictCommandLine, AValueOutsideItsRangeIsToldOnceWithWhatTheCompilationDoes) {
  Folder in;
  const std::string line = in.file("X_linea.txt");
  const std::string train = in.file("X_T-.txt");
  // The route is 20000 m long here so that the gradient at 12000 m lies well inside it. On the
  // 10000 m of the small scenario its position would be a fault too, and the value would no longer
  // be the only thing told.
  write_file(line,
             "[generale]\r\nlunghezza percorso,    20000\r\n[curve]\r\npendenza, 12000, 300\r\n");
  write_file(train, treno(""));
  const test::Outcome refused = run_program({"check", line, train});
  EXPECT_EQ(refused.code, 1);
  // The whole output is compared, not its beginning, because the point is that no second
  // diagnostic follows. The column is 18: `pendenza, ` takes 10 bytes, the position fills 11 to
  // 15, and a comma and a blank come before the value.
  EXPECT_EQ(refused.err, line +
                             ":4:18: error: gradient value 2, gradient: 300 per mille is outside "
                             "its range (from -100 to 155 per mille): the compilation refuses the "
                             "record with status 25 [25]\n"
                             "pendenza, 12000, 300\n"
                             "                 ^~~\n");

  // Both files are written anew under the same paths. The line text has to go back to the plain
  // one, or the refused gradient would be told along with the adhesion.
  write_file(line, kLinea);
  write_file(train, treno("aderenza,  500,  300\r\n"));
  // One text serves both severities, with `{}` where the word goes. The adhesion is kept in one
  // byte, so 300 becomes 300 - 256 = 44.
  const std::string told =
      ":5:18: {}: adhesion value 2, adhesion: 300 does not fit the file (from 0 to 255): it is "
      "stored as 44 [narrowed-value]\n"
      "aderenza,  500,  300\n"
      "                 ^~~\n";
  // Puts the path before the text and the severity in place of the two bytes `{}`. Since both
  // outputs are built from the same string, the comparisons below prove that nothing but that word
  // changes.
  const auto with = [&](const char* severity) {
    std::string text = train + told;
    text.replace(text.find("{}"), 2, severity);
    return text;
  };
  const test::Outcome narrowed = run_program({"check", line, train});
  EXPECT_EQ(narrowed.code, 1);
  EXPECT_EQ(narrowed.err, with("error"));
  const test::Outcome lenient = run_program({"check", line, train, "--lenient"});
  EXPECT_EQ(lenient.code, 0);
  EXPECT_EQ(lenient.err, with("warning"));
  // Held by value on purpose: the parsed document is a temporary that ends with this statement, so
  // a reference to its `diagnostics` would dangle. The copy is also not const, because a key is
  // erased from it below.
  nlohmann::json as_error =
      nlohmann::json::parse(run_program({"check", line, train, "--json"}).out)["diagnostics"];
  nlohmann::json as_warning = nlohmann::json::parse(
      run_program({"check", line, train, "--json", "--lenient"}).out)["diagnostics"];
  // The sizes are settled before the first use of `[0]`, because indexing a JSON array that is not
  // const beyond its end adds null elements instead of failing.
  ASSERT_EQ(as_warning.size(), 1u);
  ASSERT_EQ(as_error.size(), 1u);
  EXPECT_EQ(as_warning[0]["severity"], "warning");
  EXPECT_EQ(as_error[0]["severity"], "error");
  EXPECT_EQ(as_error[0]["field"], "adhesion value 2, adhesion");
  EXPECT_EQ(as_error[0]["message"],
            "300 does not fit the file (from 0 to 255): it is stored as 44");
  // With the severity gone from both, the comparison covers all the other keys at once, including
  // ones that this test does not name. A key that comes to depend on the mode will fail here.
  as_warning[0].erase("severity");
  as_error[0].erase("severity");
  EXPECT_EQ(as_warning, as_error);
}

// The second path is that of the line text, so the train's name is given with `--treno`. The
// message has a path but no line or column, as it concerns the file as a whole. It is searched for
// and not compared with the full output, which leaves room for other diagnostics beside it.
TEST(StrictCommandLine, TheSameFileAsBothTextsIsAnError) {
  Folder in;
  const std::string line = in.file("X_linea.txt");
  write_file(line, kLinea);
  const test::Outcome e = run_program({"check", line, line, "--treno", "T"});
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(e.err.find(line + ": error: the line text is given as the train text too "
                              "[same-file]\n"),
            std::string::npos)
      << e.err;
}

TEST(StrictCommandLine, TheBuiltInTextsGiveNoDiagnostic) {
  Folder in;
  // An ASSERT, since the check below reads the files that this run writes.
  ASSERT_EQ(run_program({"sources", "-o", in.path()}).code, 0);
  // With `--strict` a single warning in the built-in texts would fail the run. The summary is
  // pinned in full, so a change to those texts that alters the route length or the number of
  // stations, signals or slowdowns has to be carried over to the expected line.
  const test::Outcome e = run_program({"check", in.file("Torvellanza_Marsega_linea.txt"),
                                       in.file("Torvellanza_Marsega_KT 730-.txt"), "--strict"});
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.err, "");
  EXPECT_EQ(e.out, "ok: 310000 m of route, 65 stations, 141 signals, 2 slowdowns; 0 warnings\n");
}

}  // namespace
}  // namespace compila
