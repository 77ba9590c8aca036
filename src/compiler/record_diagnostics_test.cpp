/*
 * Checks the place, field and text that a diagnostic ends up with, both when it is moved to a
 * value already read and when it is made from a failure. The state's current line and column are
 * set by hand, to tell the reader's place from the place of a value.
 */
#include "compiler/record_diagnostics.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "compiler/compile_failure.h"
#include "compiler/status_messages.h"
#include "scenario/field_reader.h"

namespace compila {
namespace {

TEST(RecordDiagnostics, StandsAtTheValueItConcerns) {
  FieldReader r("[generale]\r\nlunghezza percorso,    120000\r\n");
  // These two reads pass over the section line and the keyword, so the record reader starts at the
  // first value.
  r.read_text();
  r.read_text();
  RecordReader rr(r, "lunghezza percorso");
  EXPECT_EQ(rr.number(), 120000);
  CompileState t;
  t.current_line = 9;
  record_status(t, 15);
  on_value(t, rr, 1, say("{1} m lies beyond the route cells (at most {2} m)", 120000, 99900));
  ASSERT_EQ(t.diagnostics.size(), 1U);
  const RecordedStatus& d = t.diagnostics.back();
  EXPECT_EQ(d.code, 15);
  EXPECT_EQ(d.riga, 2);
  // The keyword and comma take 19 columns and the spaces four more, so the six digits run from 24
  // to 29.
  EXPECT_EQ(d.column, 24);
  EXPECT_EQ(d.end_column, 30);
  EXPECT_EQ(d.field, "route length value 1, length");
  EXPECT_EQ(d.detail.text(), "120000 m lies beyond the route cells (at most 99900 m)");
  EXPECT_EQ(status_text(d),
            "route length value 1, length: 120000 m lies beyond the route cells (at most 99900 m)");
}

TEST(RecordDiagnostics, ListsAFailedRecordAtTheValueItNames) {
  CompileState t;
  // After the reason come the line, the column, the end column and the field.
  record_failure(t, CompileFailure(say("{1} is not a multiple of 50", 1025), 7, 3, 7,
                                   "curve value 2, radius"));
  ASSERT_EQ(t.diagnostics.size(), 1U);
  const RecordedStatus& d = t.diagnostics.back();
  EXPECT_EQ(d.code, 25);
  EXPECT_EQ(d.detail.text(), "1025 is not a multiple of 50");
  EXPECT_EQ(d.riga, 7);
  EXPECT_EQ(d.column, 3);
  EXPECT_EQ(d.end_column, 7);
  EXPECT_EQ(d.field, "curve value 2, radius");
}

TEST(RecordDiagnostics, AFailureNamingNoValueKeepsTheReadersPlace) {
  for (const bool without_line : {true, false}) {
    CompileState t;
    t.current_line = 5;
    t.current_column = 2;
    if (without_line) {
      record_failure(t, CompileFailure(say("{1} falls on cell {2}, a cell beyond its table",
                                           say("the station stop"), 7000)));
    } else {
      // record_failure takes only the message from a ReadError; the line checked below comes from
      // `current_line`.
      record_failure(t, ReadError(5, say("the text ends inside a record")));
    }
    ASSERT_EQ(t.diagnostics.size(), 1U);
    const RecordedStatus& d = t.diagnostics.back();
    EXPECT_EQ(d.code, 25);
    EXPECT_EQ(d.detail.text(), without_line
                                   ? "the station stop falls on cell 7000, a cell beyond its table"
                                   : "the text ends inside a record");
    EXPECT_EQ(d.riga, 5);
    EXPECT_EQ(d.column, 2);
    // With no value named, the field stays empty.
    EXPECT_EQ(d.field, "");
  }
}

}  // namespace
}  // namespace compila
