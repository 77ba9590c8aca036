/*
 * Compares printed diagnostics with literal strings: the one-line form, the echoed source line
 * with its caret, the whole report and the JSON object. Some faults start as a RecordedStatus and
 * pass through as_diagnostic; others come from strict_diagnostic already as a Diagnostic. A change
 * of wording, order or spacing in the printer therefore has to be made in the expected strings
 * too.
 */
#include "driver/diagnostic_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/diagnostics_format.h"
#include "scenario/strict_reading.h"

namespace compila {
namespace {

// Built by a function: GCC 12 warns falsely about brace-initialised tables of these.
RecordedStatus diagnostic(int32_t code, StatusSource source, int riga,
                          std::optional<int32_t> posizione, std::optional<int32_t> cell) {
  // Column, field and detail keep their defaults; a test that needs them sets them on the returned
  // value.
  RecordedStatus d;
  d.code = code;
  d.source = source;
  d.riga = riga;
  d.posizione = posizione;
  d.cell = cell;
  return d;
}

TEST(DiagnosticPrinter, NamesFileLineStatusAndPlace) {
  struct Case {
    RecordedStatus d;
    std::string expected;
  };
  // A riga of 0 leaves the line number out, as in the finishing and stamps cases. When both places
  // are known the cell comes before the metres, and a code without a description, 999, falls back
  // to its number.
  const std::vector<Case> cases{
      {diagnostic(6, StatusSource::linea, 42, 68500, std::nullopt),
       "L.txt:42: error: a sign caption's cell is already taken [6] (68500 m)"},
      {diagnostic(12, StatusSource::finishing, 0, 53950, 1079),
       "L.txt: error: no free cell for a point before a slowdown start [12] (cell 1079, 53950 m)"},
      {diagnostic(1250, StatusSource::stamps, 0, std::nullopt, 1),
       "L.txt: error: a reserved marker field is already taken [1250] (cell 1)"},
      {diagnostic(102, StatusSource::linea, 3, std::nullopt, std::nullopt),
       "L.txt:3: error: the line source text has no \"[generale]\" field before its end [102]"},
      {diagnostic(999, StatusSource::none, 0, std::nullopt, std::nullopt),
       "L.txt: error: status 999 [999]"},
  };
  for (const Case& c : cases) EXPECT_EQ(diagnostic_line(as_diagnostic(c.d), "L.txt"), c.expected);
  // Here the field goes before the message and the detail stands in for the text of code 8. The
  // 1025 is printed twice from two sources: the argument of say, and posizione in the closing
  // brackets.
  RecordedStatus d = diagnostic(8, StatusSource::treno, 4, 1025, std::nullopt);
  d.column = 12;
  d.field = "station value 1, position";
  d.detail = say("{1} is not a multiple of 50", 1025);
  EXPECT_EQ(diagnostic_line(as_diagnostic(d), "T.txt"),
            "T.txt:4:12: error: station value 1, position: 1025 is not a multiple of 50 [8] "
            "(1025 m)");
}

// Control bytes and bytes above 0x7F are shown escaped; the caret keeps to its column.
TEST(DiagnosticPrinter, EscapesControlAndHighBytesInTheEchoedLine) {
  RecordedStatus d = diagnostic(9, StatusSource::treno, 1, std::nullopt, std::nullopt);
  // Columns count bytes of the source, not shown characters. 23 bytes precede the 750, and three
  // of them (the tab, C3 and 80) are each shown four wide, so the caret stands after 23 + 9 = 32
  // spaces.
  d.column = 24;  // the 750
  const std::string text = "stazione,\t300, CITT\xC3\x80, 750\r\n";
  EXPECT_EQ(diagnostic_source_line(as_diagnostic(d), text),
            "stazione,\\x09300, CITT\\xC3\\x80, 750\n"
            "                                ^\n");
}

TEST(DiagnosticPrinter, AKnownReasonReplacesTheGeneralDescription) {
  // The second argument is itself a message made by say, put into the place of {2}.
  RecordedStatus d = diagnostic(25, StatusSource::treno, 7, std::nullopt, std::nullopt);
  d.detail = say("the number {1} does not fit {2}", 300, say("an 8-bit field (0 to 255)"));
  EXPECT_EQ(diagnostic_line(as_diagnostic(d), "T.txt"),
            "T.txt:7: error: the number 300 does not fit an 8-bit field (0 to 255) [25]");
}

TEST(DiagnosticPrinter, ShowsTheSourceLineWithACaretUnderItsKeyword) {
  // CR LF, a lone LF and a lone CR each end a line, so the curvax line is number 4. The last CR LF
  // opens no fifth line to echo.
  const std::string text =
      "[generale]\r\nlunghezza percorso,    310000\n[curve]\r  curvax,  2000,  100\r\n";
  struct Case {
    int riga;
    int column;
    std::string expected;
  };
  const std::vector<Case> cases{
      {4, 3, "  curvax,  2000,  100\n  ^\n"},
      {2, 1, "lunghezza percorso,    310000\n^\n"},
      {3, 0, "[curve]\n"},  // a line without a known column: the line alone
      {5, 1, ""},           // past the last line
      {0, 1, ""},           // no line at all
  };
  // The echo is cut at 160 bytes: the 10 of "pendenza, " and 150 digits, then the dots.
  const std::string long_one = "pendenza, " + std::string(1000, '5') + "\r\n";
  RecordedStatus d = diagnostic(25, StatusSource::linea, 1, std::nullopt, std::nullopt);
  d.column = 1;
  EXPECT_EQ(diagnostic_source_line(as_diagnostic(d), long_one),
            "pendenza, " + std::string(150, '5') + "...\n^\n");
  for (const Case& c : cases) {
    RecordedStatus d = diagnostic(103, StatusSource::linea, c.riga, std::nullopt, std::nullopt);
    d.column = c.column;
    EXPECT_EQ(diagnostic_source_line(as_diagnostic(d), text), c.expected) << "line " << c.riga;
  }
}

}  // namespace
}  // namespace compila

namespace compila {
namespace {

// One fault told as a warning and as an error: only the severity word differs, in the line,
// in the echoed source line (one escaping for both) and in the JSON object (one schema).
TEST(DiagnosticPrinter, TheSameFaultReadsTheSameWhateverItsSeverity) {
  const std::string text = "[generale]\r\nstazione,\t300, CITT\xC0, 750\r\n";
  // Columns 10 to 11 cover the tab alone, since the end column is exclusive. That one byte is
  // shown as \x09, so the mark is four wide: a caret and three tildes.
  Diagnostic d = strict_diagnostic(WarningKind::tab, SourceText::train, 2, 10, 11,
                                   "station value 1, position", say("the value is empty"));
  d.severity = Severity::warning;
  d.position = 300;
  // The program path keeps its default; path_of picks T.txt because the fault lies in the train
  // text.
  const DiagnosticPaths paths{"L.txt", "T.txt", "L_T.dat"};
  const std::string as_warning = diagnostic_report(d, path_of(d, paths), text);
  const std::string warning_json = diagnostic_json(d, paths);
  d.severity = Severity::error;
  const std::string as_error = diagnostic_report(d, path_of(d, paths), text);
  const std::string error_json = diagnostic_json(d, paths);
  EXPECT_EQ(as_warning,
            "T.txt:2:10: warning: station value 1, position: the value is empty [tab] (300 m)\n"
            "stazione,\\x09300, CITT\\xC0, 750\n"
            "         ^~~~\n");
  EXPECT_EQ(as_error,
            "T.txt:2:10: error: station value 1, position: the value is empty [tab] (300 m)\n"
            "stazione,\\x09300, CITT\\xC0, 750\n"
            "         ^~~~\n");
  // The kind's name serves as the code and the status is null, as no number was recorded. Missing
  // single values are null, but related and notes stay as empty lists.
  EXPECT_EQ(warning_json,
            "{\"severity\":\"warning\",\"code\":\"tab\",\"status\":null,\"file\":\"T.txt\","
            "\"line\":2,\"column\":10,\"end_column\":11,\"field\":\"station value 1, position\","
            "\"position\":300,\"cell\":null,\"message\":\"the value is empty\",\"related\":[],"
            "\"notes\":[],\"fix\":null}");
  // Severity is the first member, so cutting at the first comma drops it and leaves the rest to
  // compare.
  EXPECT_EQ(error_json.substr(error_json.find(',')), warning_json.substr(warning_json.find(',')));
}

TEST(DiagnosticPrinter, TellsTheFixRelatedPlacesAndNotes) {
  // Seven bytes, columns 1 to 7 with 8 as the exclusive end, give a caret and six tildes.
  Diagnostic d = strict_diagnostic(WarningKind::unknown_keyword, SourceText::train, 3, 1, 8,
                                   "keyword", say("`stazone` matches no record"));
  d.severity = Severity::warning;
  // The fix is told twice in JSON: as the question added to the message, and bare in its own
  // member.
  d.fix = "stazione";
  // The report is given one file name and one text, so this place in the line text is told without
  // line, column or echo. The JSON object has all the paths and names L.txt, 7 and 2; the end
  // column 0 becomes null.
  d.related.push_back({Location{DiagnosticFile::line_text, "", 7, 2, 0}, say("here")});
  d.related.push_back({Location{DiagnosticFile::train_text, "", 1, 1, 2}, say("there")});
  d.notes.push_back(say("a note"));
  const DiagnosticPaths paths{"L.txt", "T.txt", "L_T.dat"};
  EXPECT_EQ(diagnostic_report(d, "T.txt", "a\r\nb\r\nstazone, 1\r\n"),
            "T.txt:3:1: warning: keyword: `stazone` matches no record; did you mean `stazione`? "
            "[unknown-keyword]\n"
            "stazone, 1\n"
            "^~~~~~~\n"
            "T.txt: note: here\n"
            "T.txt:1:1: note: there\n"
            "a\n"
            "^\n"
            "T.txt: note: a note\n");
  EXPECT_EQ(diagnostic_json(d, paths),
            "{\"severity\":\"warning\",\"code\":\"unknown-keyword\",\"status\":null,"
            "\"file\":\"T.txt\",\"line\":3,\"column\":1,\"end_column\":8,\"field\":\"keyword\","
            "\"position\":null,\"cell\":null,\"message\":\"`stazone` matches no record; did you "
            "mean `stazione`?\",\"related\":[{\"file\":\"L.txt\",\"line\":7,\"column\":2,"
            "\"end_column\":null,\"message\":\"here\"},{\"file\":\"T.txt\",\"line\":1,"
            "\"column\":1,\"end_column\":2,\"message\":\"there\"}],\"notes\":[\"a note\"],"
            "\"fix\":\"stazione\"}");
}

}  // namespace
}  // namespace compila
